#include "Assets/Scenes/MainScene.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "Assets/Courses/CourseOutline.h"
#include "Assets/Courses/LevelTable.h"
#include "Assets/Scenes/AdManagerObject.h"
#include "Assets/Scenes/MainSceneAds.h"
#include "Assets/Scenes/MainSceneBall.h"
#include "Assets/Scenes/MainSceneUI.h"
#include "Assets/Scenes/PromptPanels.h"
#include "Assets/Scenes/SoundManagerObject.h"
#include "Assets/Scripts/ScriptsCanvasUI/PanelRewardedAd.h"
#include "Assets/Scripts/ScriptsMain/BallController.h"
#include "Assets/Scripts/ScriptsMain/BasinWater.h"
#include "Assets/Scripts/ScriptsMain/BasinWaterRenderer.h"
#include "Assets/Scripts/ScriptsMain/BirdMoveRight.h"
#include "Assets/Scripts/ScriptsMain/CountersEvents.h"
#include "Assets/Scripts/ScriptsMain/GameController.h"
#include "Assets/Scripts/ScriptsMain/PlatformController.h"
#include "Assets/Scripts/ScriptsMain/RainController.h"
#include "Assets/Scripts/ScriptsMain/StarEffect.h"
#include "Assets/Scripts/ScriptsMain/SurfaceGrassRenderer.h"
#include "Assets/Scripts/ScriptsMain/TiledMeshRenderer.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/Scene.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/DriftingSprites.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/Procedural/Canvas.h"
#include "Engine/Render/Procedural/Noise.h"
#include "Engine/Render/Procedural/Palette.h"
#include "Engine/Render/Procedural/Sprites.h"
#include "Engine/Render/Procedural/Textures.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIImage.h"

namespace qarvel {

namespace {

// --- Settings of the scene ------------------------------------------------------------------------

// Camera and sky.
constexpr qe::Vector3 kCameraPosition{0, 0.8f, -10};
constexpr qe::Color kSky = qe::Color::Hex(0x8FD3F4);

// Out-of-bounds boxes before the first frame puts them beside the screen. The left one also fixes
// where the bird of course 4 sets off: two units to its right, just inside the left edge.
constexpr qe::Vector3 kBorderLeftStart{-10, 0.8f, 0};
constexpr qe::Vector3 kBorderRightStart{10, 0.8f, 0};
constexpr qe::Vector3 kBorderBottomStart{0, -9, 0};
constexpr qe::Vector2 kBorderSideSize{3, 40};
// The bottom box reaches far down from under the screen's lower edge, so a ball that drops into a
// deep pit off the bottom of the screen is sent back on every screen shape. Its top edge lies low
// enough that a ball touches it (its collider plus the box's 0.01 skin reach its rest height from its
// centre) only once the whole picture of the ball, with the ring drawn around it (0.108 from the
// centre), is below the edge.
constexpr float kBorderBottomTopBelowEdge = 0.2f;
static_assert(kBorderBottomTopBelowEdge >= BallController::kRestHeightAboveTee + 0.108f);
constexpr qe::Vector2 kBorderBottomSize{60, 8};
constexpr qe::Vector2 kBorderBottomOffset{
    0, GameController::kBorderBottomMargin - kBorderBottomTopBelowEdge - kBorderBottomSize.y / 2};

// Ground and grass.
constexpr int kEarthPxPerUnit = 96;
constexpr std::uint32_t kEarthSeed = 7;
constexpr int kGrassTilePx = 128;
constexpr int kGrassBandPx = 22;
constexpr std::uint32_t kGrassSeed = 3;
constexpr float kGrassThickness = 0.16f;

// Cup and flag. The hole checker's area sits on the cup bottom; the dark inside fills the notch
// from a little under the bottom (hidden by the ground) up to the rim.
constexpr qe::Vector2 kHoleCheckerSize{0.3f, 0.2f};
constexpr float kCupInsideWidth = 0.38f;
constexpr float kCupInsideBelow = 0.08f;
constexpr float kCupDepth = 0.44f;
constexpr float kCupHalfWidth = 0.17f;  // the gap in the ground between the cup's walls
constexpr float kCupLinerWidth = 0.03f;
constexpr qe::Vector2 kCupOpening{0.44f, 0.1f};
constexpr float kFlagHeight = 1.1f;

// Ponds of courses 27 and 111: the water level and the x range its basin lies in.
struct PondSetting {
    int position;
    float level, xMin, xMax;
};
constexpr PondSetting kPond27{26, -0.3f, -6, 0};
constexpr PondSetting kPond111{110, -0.45f, -5, 2};
constexpr float kWaterStepsPerSecond = 15;  // the slow swell needs few steps

// Scenery covers the visible area of every screen shape (16.7 across, at most 12.6 high).
constexpr float kLayerWidth = 18;
constexpr float kLayerHeight = 13.5f;

// Falling weather wraps in a box larger than the view by more than a streak, so nothing pops in
// sight. It stops at the top of the grass.
constexpr qe::Vector2 kWeatherArea{18.4f, 14.2f};
constexpr float kWeatherHiddenLift = 0.015f;
struct FallSetting {
    float stepsPerSecond;  // how often the picture moves on: each step is a frame the window draws
    int count;
    float size;  // world units across (rain: the streak's height)
    qe::Vector2 velocity;
    float speedSpread, sizeSpread, swayAmplitude, swayPeriod, alpha;
    std::uint32_t seed;
};
// Rain: a near layer of long quick streaks; the heavier courses add a second, finer and slower one
// further back.
constexpr FallSetting kRainNear{30, 270, 0.72f, {0, -15}, 0.25f, 0.3f, 0, 1, 0.8f, 11};
constexpr FallSetting kRainFar{30, 340, 0.5f, {0, -10.5f}, 0.2f, 0.25f, 0, 1, 0.6f, 12};
// Snow: big slow flakes close by swaying as they fall, smaller ones further back; all a little
// smaller than the ball.
constexpr FallSetting kSnowNear{20, 150, 0.16f, {-0.18f, -0.85f}, 0.3f, 0.35f, 0.22f, 3.6f, 1, 31};
constexpr FallSetting kSnowFar{20, 220, 0.1f, {-0.12f, -0.5f}, 0.3f, 0.3f, 0.14f, 5.2f, 0.7f, 32};

// Rain: the skies of the five rain courses, darkest on the storm in the middle.
const std::vector<qe::Color> kRainSkies = {
    qe::Color::FromBytes(128, 153, 168), qe::Color::FromBytes(112, 135, 150),
    qe::Color::FromBytes(86, 102, 116), qe::Color::FromBytes(112, 135, 150),
    qe::Color::FromBytes(132, 158, 172)};
// The bright stars drift up slowly (a cycle of 2 units takes 40 s); the bird crosses in about 12 s.
constexpr float kStarRiseSpeed = 0.05f;
constexpr float kBirdSpeed = 1.6f;
constexpr float kLightningMinTime = 0.4f;
constexpr float kLightningThreshold = 0.93f;
constexpr qe::Color kStormCloud{0.46f, 0.5f, 0.55f, 1};
constexpr qe::Color kLightning{1, 1, 1, 0.55f};

// Night sky layers, the moon and the bird.
// The moon and the storm clouds hang from the screen's top edge, which depends on its shape.
constexpr float kMoonX = 5.7f, kMoonBelowTop = 1.3f, kMoonZ = 4;
constexpr float kCloudBelowTop = 0.6f;
constexpr float kMoonSize = 1.5f;
constexpr float kBirdSize = 0.5f;

// The course label: dark letters on a white pill at the top centre, readable on every sky (canvas
// units of the 1920 x 1080 reference screen).
constexpr qe::Vector2 kLabelOffset{0, -22};
constexpr qe::Vector2 kLabelSize{210, 72};
constexpr float kLabelFontSize = 44;
constexpr qe::Color kPill = qe::Color::Hex(0xFFFFFF, 0.92f);
constexpr qe::Color kCaption = qe::Color::Hex(0x263238);
constexpr float kInfinityIconSize = 56;

// Draw order (low first). The cup's inside lies behind the ground, which hides its lower corners.
enum Layer : int {
    kLayerStars = -40,
    kLayerStarsBottom = -39,
    kLayerStarsGradient = -38,
    kLayerStarsTop = -37,
    kLayerMoon = -36,
    kLayerClouds = -35,
    kLayerBird = -20,
    kLayerCup = -5,
    kLayerGround = 0,
    kLayerGrass = 1,
    kLayerCupOpening = 2,  // over the grass's ends at the rim, under the flag
    kLayerWater = 2,
    kLayerFlag = 3,
    kLayerWeather = 9,  // in front of the sky and the flag, behind the ground's top edge and the ball
    kLayerFlash = 30,
};

// --- Art helpers ----------------------------------------------------------------------------------

std::shared_ptr<qe::Sprite> SpriteOf(qe::Image image, float worldWidth, float pivotX = 0.5f,
                                     float pivotY = 0.5f) {
    const float ppu = worldWidth > 0 && image.width > 0 ? static_cast<float>(image.width) / worldWidth : 100;
    return qe::Sprite::Make(qe::Texture::Make(std::move(image)), ppu, pivotX, pivotY);
}

// The same for a picture that only some courses show: made when first drawn. The size given is the
// size the maker draws.
std::shared_ptr<qe::Sprite> DeferredSpriteOf(int width, int height, std::function<qe::Image()> make,
                                             float worldWidth) {
    const float ppu = worldWidth > 0 && width > 0 ? static_cast<float>(width) / worldWidth : 100;
    return qe::Sprite::Make(qe::Texture::Deferred(width, height, std::move(make)), ppu);
}

qe::SpriteRenderer* AddSprite(qe::SceneObject* object, std::shared_ptr<qe::Sprite> sprite, int order,
                              qe::Color colour = {1, 1, 1, 1}) {
    auto* r = object->AddComponent<qe::SpriteRenderer>();
    r->sprite = std::move(sprite);
    r->sortingOrder = order;
    r->color = colour;
    return r;
}

// A transparent picture with `count` copies of a stamp scattered over it, wrapping at the edges.
qe::Image Scatter(int width, int height, const qe::Image& stamp, int count, std::uint32_t seed) {
    qe::Image out = qe::Procedural::NewImage(width, height);
    qe::Procedural::Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        const int x = static_cast<int>(rng.Unit() * static_cast<float>(width));
        const int y = static_cast<int>(rng.Unit() * static_cast<float>(height));
        for (int dx : {0, -width})
            for (int dy : {0, -height})
                qe::Procedural::Blit(out, stamp, x + dx, y + dy);
    }
    return out;
}

qe::SceneObject* Hidden(qe::SceneObject* object) {
    object->SetActive(false);
    return object;
}

qe::BoxCollider2D* AddTriggerBox(qe::SceneObject* object, qe::Vector2 size, qe::Vector2 offset,
                                 const char* tag) {
    object->tag = tag;
    auto* box = object->AddComponent<qe::BoxCollider2D>();
    box->SetSize(size);
    box->offset = offset;
    box->SetTrigger(true);
    return box;
}

// --- Parts of the scene ---------------------------------------------------------------------------

struct GroundParts {
    qe::SceneObject* ground;
    PlatformController* controller;
    TiledMeshRenderer* earth;
    SurfaceGrassRenderer* grass;
    qe::EdgeCollider2D* edge;
};

GroundParts MakeGround(qe::Scene& scene) {
    qe::SceneObject* ground = scene.CreateObject("Platform");
    auto* edge = ground->AddComponent<qe::EdgeCollider2D>();
    ground->AddComponent<qe::MeshFilter>();
    auto* mesh = ground->AddComponent<TiledMeshRenderer>();
    mesh->material = qe::Material::Make(
        {1, 1, 1, 1}, qe::Texture::Make(qe::Procedural::EarthGrain(kEarthPxPerUnit, kEarthSeed)));
    mesh->baseColor = qe::Color::Hex(0x7A5230);
    mesh->sortingOrder = kLayerGround;
    auto* grass = ground->AddComponent<SurfaceGrassRenderer>();
    grass->texture = qe::Texture::Make(qe::Procedural::GrassBand(kGrassTilePx, kGrassBandPx, kGrassSeed));
    grass->thickness = kGrassThickness;
    grass->sortingOrder = kLayerGrass;
    auto* controller = ground->AddComponent<PlatformController>();
    return {ground, controller, mesh, grass, edge};
}

qe::SceneObject* MakeHoleChecker(qe::Scene& scene) {
    qe::SceneObject* checker = scene.CreateObject("BallInTheHoleChecker");
    AddTriggerBox(checker, kHoleCheckerSize, {0, kHoleCheckerSize.y * 0.5f}, "BallInTheHole");
    qe::SceneObject* inside = scene.CreateObject("CupInside", checker);
    inside->transform().localPosition = {0, -kCupInsideBelow, 0};
    const float height = kCupDepth + kCupInsideBelow;
    // The picture is a little wider than the gap in the ground; the ground hides its sides.
    const float hidden = (kCupInsideWidth - 2 * kCupHalfWidth) * 0.5f / kCupInsideWidth;
    AddSprite(inside,
              SpriteOf(qe::Procedural::MakeCupInside(96, static_cast<int>(96 * height / kCupInsideWidth),
                                                     hidden, kCupLinerWidth / kCupInsideWidth),
                       kCupInsideWidth, 0.5f, 0),
              kLayerCup);
    // The opening cut into the turf just under the rim, so the cup reads as a hole in the ground.
    qe::SceneObject* opening = scene.CreateObject("CupOpening", checker);
    opening->transform().localPosition = {0, kCupDepth - kCupOpening.y * 0.5f, 0};
    AddSprite(
        opening,
        SpriteOf(qe::Procedural::MakeCupOpening(128, static_cast<int>(128 * kCupOpening.y / kCupOpening.x)),
                 kCupOpening.x, 0.5f, 0.5f),
        kLayerCupOpening);
    return checker;
}

qe::SceneObject* MakeFlag(qe::Scene& scene) {
    qe::SceneObject* flag = scene.CreateObject("FlagYellow");
    qe::Image image = qe::Procedural::MakeFlag(256);
    const float width = kFlagHeight * static_cast<float>(image.width) / static_cast<float>(image.height);
    AddSprite(flag, SpriteOf(std::move(image), width, qe::Procedural::kFlagPoleX, 0), kLayerFlag);
    return flag;
}

qe::SceneObject* MakeBorder(qe::Scene& scene, const char* name, qe::Vector3 start, qe::Vector2 size,
                            qe::Vector2 offset = {}) {
    qe::SceneObject* box = scene.CreateObject(name);
    box->transform().localPosition = start;
    AddTriggerBox(box, size, offset, "BorderBoxCollider");
    return box;
}

qe::SceneObject* MakePond(qe::Scene& scene, const char* name, const PondSetting& pond) {
    qe::SceneObject* water = Hidden(scene.CreateObject(name));
    const auto& entry = LevelTable()[static_cast<size_t>(pond.position)];
    std::vector<qe::Vector2> outline =
        BasinWaterOutline(CourseOutline(entry), pond.level, pond.xMin, pond.xMax);
    auto* r = water->AddComponent<BasinWaterRenderer>();
    r->outline = std::move(outline);
    r->sortingOrder = kLayerWater;
    r->motionStepsPerSecond = kWaterStepsPerSecond;
    return water;
}

struct RainParts {
    qe::SceneObject* rain;
    RainController* controller;
};

qe::DriftingSprites* AddFall(qe::SceneObject* object, qe::Image stamp, const FallSetting& f,
                             const qe::EdgeCollider2D* ground) {
    auto* fall = object->AddComponent<qe::DriftingSprites>();
    const float aspect = static_cast<float>(stamp.width) / static_cast<float>(std::max(stamp.height, 1));
    const bool tall = stamp.height > stamp.width;
    fall->sprite = SpriteOf(std::move(stamp), tall ? f.size * aspect : f.size);
    fall->color = {1, 1, 1, f.alpha};
    fall->count = f.count;
    fall->seed = f.seed;
    fall->area = kWeatherArea;
    fall->velocity = f.velocity;
    fall->speedSpread = f.speedSpread;
    fall->sizeSpread = f.sizeSpread;
    fall->swayAmplitude = f.swayAmplitude;
    fall->swayPeriod = f.swayPeriod;
    fall->hiddenBehind = ground;
    fall->hiddenLift = kWeatherHiddenLift;
    fall->sortingOrder = kLayerWeather;
    fall->motionStepsPerSecond = f.stepsPerSecond;
    return fall;
}

RainParts MakeRain(qe::Scene& scene, float topY, const qe::EdgeCollider2D* ground) {
    qe::SceneObject* rain = Hidden(scene.CreateObject("Rain"));
    rain->transform().localPosition = {0, kCameraPosition.y, -1};
    AddFall(rain, qe::Procedural::MakeRaindrop(4, 40), kRainNear, ground);

    qe::SceneObject* second = Hidden(scene.CreateObject("FxRain2", rain));
    AddFall(second, qe::Procedural::MakeRaindrop(3, 28), kRainFar, ground);

    qe::SceneObject* thunder = Hidden(scene.CreateObject("Thunder", rain));
    const float cloudXs[] = {-6, -1, 4.5f};
    for (int i = 0; i < 3; ++i) {
        qe::SceneObject* cloud = scene.CreateObject("StormCloud", thunder);
        cloud->transform().SetPosition({cloudXs[i], topY - kCloudBelowTop - 0.3f * static_cast<float>(i % 2),
                                        rain->transform().Position().z});
        const std::uint32_t seed = 20u + static_cast<std::uint32_t>(i);
        AddSprite(cloud,
                  DeferredSpriteOf(
                      512, 256, [seed] { return qe::Procedural::MakeCloud(512, seed); }, 5.2f),
                  kLayerClouds, kStormCloud);
    }

    qe::SceneObject* flash = Hidden(scene.CreateObject("LightningQuad", rain));
    AddSprite(flash, SpriteOf(qe::Procedural::NewImage(4, 4, qe::Procedural::Palette::kWhite), kLayerWidth),
              kLayerFlash, kLightning);
    flash->transform().localScale = {1, kLayerHeight / kLayerWidth, 1};

    auto* controller = rain->AddComponent<RainController>();
    controller->backgrColors = kRainSkies;
    controller->lightningMinTime = kLightningMinTime;
    controller->lightningThreshold = kLightningThreshold;
    controller->thunderObj = thunder;
    controller->lightningQuad = flash;
    controller->fxRain2 = second;
    return {rain, controller};
}

qe::SceneObject* MakeSnow(qe::Scene& scene, const qe::EdgeCollider2D* ground) {
    qe::SceneObject* snow = Hidden(scene.CreateObject("Snow"));
    snow->transform().localPosition = {0, kCameraPosition.y, -1};
    AddFall(snow, qe::Procedural::MakeSnowflake(24), kSnowNear, ground);
    qe::SceneObject* far = scene.CreateObject("SnowFar", snow);
    AddFall(far, qe::Procedural::MakeSnowflake(16), kSnowFar, ground);
    return snow;
}

// A full-width layer of the night sky: white, tinted per course, faded from alphaTop to alphaBottom.
qe::SpriteRenderer* MakeSkyRamp(qe::Scene& scene, const char* name, float bottomY, float topY, float alphaTop,
                                float alphaBottom, int order, qe::SceneObject*& object) {
    object = Hidden(scene.CreateObject(name));
    object->transform().localPosition = {0, bottomY, 3};
    auto sprite = SpriteOf(qe::Procedural::AlphaRamp(16, 256, alphaTop, alphaBottom), kLayerWidth, 0.5f, 0);
    // A narrow ramp stretched to the layer's height.
    object->transform().localScale = {1, (topY - bottomY) / sprite->WorldHeight(), 1};
    return AddSprite(object, sprite, order);
}

struct CourseLabel {
    qe::SceneObject* label;
    qe::Text* text;
    qe::SceneObject* infinity;
};

qe::SceneObject* MakePill(qe::Scene& scene, const char* name, qe::SceneObject* canvas) {
    qe::SceneObject* pill = scene.CreateObject(name, canvas);
    pill->AddComponent<qe::RectTransform>()->Pin({0.5f, 1}, kLabelOffset, kLabelSize);
    auto* image = pill->AddComponent<qe::UIImage>();
    image->color = kPill;
    image->cornerRadius = kLabelSize.y * 0.5f;
    image->raycastTarget = false;
    return pill;
}

CourseLabel MakeCourseLabel(qe::Scene& scene, qe::SceneObject* canvas) {
    CourseLabel out{};
    out.label = MakePill(scene, "ActualLevelOfMaxLevel", canvas);
    qe::SceneObject* textObj = scene.CreateObject("ActualLevelOfMaxLevelText", out.label);
    textObj->AddComponent<qe::RectTransform>()->Stretch();
    out.text = textObj->AddComponent<qe::Text>();
    out.text->fontSize = kLabelFontSize;
    out.text->bold = true;
    out.text->wrap = false;
    out.text->color = kCaption;
    out.text->raycastTarget = false;

    out.infinity = Hidden(MakePill(scene, "InfinityObj", canvas));
    qe::SceneObject* icon = scene.CreateObject("InfinityIcon", out.infinity);
    icon->AddComponent<qe::RectTransform>()->Pin({0.5f, 0.5f}, {0, 0},
                                                 {kInfinityIconSize, kInfinityIconSize});
    auto* image = icon->AddComponent<qe::UIImage>();
    image->icon = qe::Procedural::IconId::Infinity;
    image->color = kCaption;
    image->raycastTarget = false;
    return out;
}

}  // namespace

void BuildMainScene(qe::Scene& scene) {
    // A run started straight in this scene still has its named sounds; otherwise the first one stays.
    AddSoundManager(scene);
    AddAdManager(scene);
    qe::SceneObject* camObj = scene.CreateObject("Main Camera");
    camObj->transform().localPosition = kCameraPosition;
    auto* camera = camObj->AddComponent<qe::Camera>();
    camera->backgroundColor = kSky;

    // The world y of the screen's top edge once the game controller has fitted the camera.
    const qe::Screen screen = scene.engine().screen;
    const float top =
        kCameraPosition.y + (screen.width > 0 && screen.height > 0
                                 ? GameController::FitOrthographicSize(screen.width, screen.height)
                                 : camera->orthographicSize);

    const GroundParts groundParts = MakeGround(scene);
    PlatformController* platform = groundParts.controller;
    SurfaceGrassRenderer* grass = groundParts.grass;
    qe::SceneObject* tee = scene.CreateObject("GolfBallPivotPoint");
    qe::SceneObject* strokeArea = scene.CreateObject("StrokeArea");
    qe::SceneObject* flag = MakeFlag(scene);
    qe::SceneObject* holeChecker = MakeHoleChecker(scene);
    grass->cup = holeChecker;

    qe::SceneObject* left = MakeBorder(scene, "BorderColliderLeft", kBorderLeftStart, kBorderSideSize);
    qe::SceneObject* right = MakeBorder(scene, "BorderColliderRight", kBorderRightStart, kBorderSideSize);
    qe::SceneObject* bottom =
        MakeBorder(scene, "BorderColliderBottom", kBorderBottomStart, kBorderBottomSize, kBorderBottomOffset);

    // Scenery, all hidden until the course asks for it.
    qe::SceneObject* pond27 = MakePond(scene, "Lvl27Water", kPond27);
    qe::SceneObject* pond111 = MakePond(scene, "Lvl111Water", kPond111);
    RainParts rain = MakeRain(scene, top, groundParts.edge);
    qe::SceneObject* snow = MakeSnow(scene, groundParts.edge);

    qe::SceneObject* stars = Hidden(scene.CreateObject("StarFlickerEffect"));
    stars->transform().localPosition = {0, kCameraPosition.y, 5};
    AddSprite(stars,
              DeferredSpriteOf(
                  1024, 768, [] { return qe::Procedural::StarField(1024, 768, 150, 41); }, kLayerWidth),
              kLayerStars);
    qe::SceneObject* brightStars = scene.CreateObject("StarSparkles", stars);
    brightStars->AddComponent<StarEffect>()->speed = kStarRiseSpeed;
    AddSprite(brightStars,
              DeferredSpriteOf(
                  1024, 768, [] { return Scatter(1024, 768, qe::Procedural::MakeStarDot(28), 14, 42); },
                  kLayerWidth),
              kLayerStars);

    qe::SceneObject* starsBottom = nullptr;
    qe::SceneObject* starsTop = nullptr;
    qe::SceneObject* starsGradient = nullptr;
    auto* starsBottomR = MakeSkyRamp(scene, "StarsBottom", -6, 2, 0, 1, kLayerStarsBottom, starsBottom);
    auto* starsGradientR =
        MakeSkyRamp(scene, "StarsGradient", -6, 4, 0, 0.6f, kLayerStarsGradient, starsGradient);
    auto* starsTopR = MakeSkyRamp(scene, "StarsTopAreaHide", 5, 7.6f, 1, 0, kLayerStarsTop, starsTop);

    qe::SceneObject* moon = Hidden(scene.CreateObject("MoonObj"));
    moon->transform().localPosition = {kMoonX, top - kMoonBelowTop, kMoonZ};
    AddSprite(moon,
              DeferredSpriteOf(
                  256, 256, [] { return qe::Procedural::MakeMoon(256); }, kMoonSize),
              kLayerMoon);

    qe::SceneObject* bird = Hidden(scene.CreateObject("BirdFlying"));
    AddSprite(bird,
              DeferredSpriteOf(
                  128, 128, [] { return qe::Procedural::MakeBird(128, 0); }, kBirdSize),
              kLayerBird);
    auto* birdFlight = bird->AddComponent<BirdMoveRight>();
    birdFlight->speed = kBirdSpeed;

    qe::SceneObject* gcObj = scene.CreateObject("GameController");
    auto* game = gcObj->AddComponent<GameController>();

    qe::SceneObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<qe::Canvas>();
    CourseLabel label = MakeCourseLabel(scene, canvas);

    // The play-time counter, the ad helper and its overlay, the rewarded panel, the banner switcher;
    // and the count behind the rate and share prompts.
    // The prompts open above the in-level panels and below the ad overlay.
    constexpr int kPromptsOrder = 15;
    ExternalLinks* links = AddExternalLinks(scene);
    InLevelAds ads = BuildInLevelAds(scene, links);
    auto* countersEvents = scene.CreateObject("CountersEvents")->AddComponent<CountersEvents>();
    PromptPanels prompts = BuildPromptPanels(scene, links, kPromptsOrder);
    countersEvents->panelRateAppObj = prompts.rate;
    countersEvents->panelShareObj = prompts.share;

    // The ball, the aim and the off-screen indicator.
    BallSceneRefs ballScene;
    ballScene.adsHelper = ads.adsHelper;
    ballScene.adsPanelsHelper = ads.adsPanelsHelper;
    ballScene.tee = tee;
    ballScene.camera = camera;
    ballScene.canvas = canvas;
    ballScene.gameController = game;
    BallRefs ball = BuildBallAndArrow(scene, ballScene);
    ads.panelRewardedAd->arrowControllerReference = ball.arrowController;

    // The in-level buttons and panels; this also makes the GameManager and wires it and the ball.
    InLevelUIRefs uiRefs;
    uiRefs.externalLinks = links;
    uiRefs.canvas = canvas;
    uiRefs.ballController = ball.ballController;
    uiRefs.levelOutcome = ball.levelOutcome;
    uiRefs.arrowController = ball.arrowController;
    uiRefs.gameController = game;
    uiRefs.adsHelper = ads.adsHelper;
    uiRefs.adsPanelsHelper = ads.adsPanelsHelper;
    uiRefs.countersEvents = countersEvents;
    BuildInLevelUI(scene, uiRefs);

    platform->ballController = ball.ballController;
    platform->golfBall = ball.ball;
    platform->golfBallPivotPoint = tee;
    platform->strokeArea = strokeArea;
    platform->flagYellow = flag;
    platform->ballInTheHoleChecker = holeChecker;

    rain.controller->gameController = game;
    rain.controller->camMain = camera;
    rain.controller->showBallPositionSquare = ball.indicatorSquare;

    game->platformController = platform;
    game->ballController = ball.ballController;
    game->rainController = rain.controller;
    game->birdFlying = bird;
    birdFlight->borderColliderRightObject = right;
    game->lvl27Water = pond27;
    game->lvl111Water = pond111;
    game->rain = rain.rain;
    game->snow = snow;
    game->moonObj = moon;
    game->starFlickerEffect = stars;
    game->starsBottom = starsBottom;
    game->starsTopAreaHide = starsTop;
    game->starsGradient = starsGradient;
    game->starsBottomSprRenderer = starsBottomR;
    game->starsTopAreaHideSprRenderer = starsTopR;
    game->starsGradientSprRenderer = starsGradientR;
    game->borderColliderLeft = left;
    game->borderColliderRight = right;
    game->borderColliderBottom = bottom;
    game->showBallPositionSquare = ball.indicatorSquare;
    game->groundRenderer = groundParts.earth;
    game->grassRenderer = grass;
    game->actualLevelOfMaxLevelObj = label.label;
    game->textActualLevelOfMaxLevel = label.text;
    game->infinityObj = label.infinity;
}

}  // namespace qarvel
