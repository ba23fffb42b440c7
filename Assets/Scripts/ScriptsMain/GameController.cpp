/*
 * Frames the view and dresses the scene for the chosen course. Awake saves the scene's own sky
 * colour, sizes the camera and then takes one of two paths: the endless path generates a random
 * course and shifts the camera to fit it, while the pack path settles posLvl, writes the label,
 * switches on scenery and has the platform generated. Sky changes pass through SetSkyColour, which
 * also tints earth and grass relative to the saved day colour. Start measures the finished camera
 * view to place the border boxes, so the camera has to be sized and moved before it runs.
 */
#include "Assets/Scripts/ScriptsMain/GameController.h"

#include <algorithm>

#include "Assets/Courses/LevelTable.h"
#include "Assets/Scripts/ScriptsGlobal/GlobalStaticVariables.h"
#include "Assets/Scripts/ScriptsMain/PlatformController.h"
#include "Assets/Scripts/ScriptsMain/SurfaceGrassRenderer.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/Text.h"

namespace qarvel {

namespace {

void Show(qe::SceneObject* object) {
    if (object) object->SetActive(true);
}

void Tint(qe::SpriteRenderer* renderer, qe::Color colour) {
    if (renderer) renderer->color = colour;
}

}  // namespace

// The orthographic size is half the visible height, so the width is fixed and the height follows
// the screen's shape: 1920 by 1080 pixels gives 1080 * 16.7 / 1920 * 0.5, about 4.70. The width
// must not be zero; Awake checks that before calling.
float GameController::FitOrthographicSize(int widthPx, int heightPx) {
    return static_cast<float>(heightPx) * kVisibleWidth / static_cast<float>(widthPx) * 0.5f;
}

void GameController::ApplySkyColour(qe::Camera* camera, qe::SceneObject* square, qe::Color colour) {
    if (camera) camera->backgroundColor = colour;
    if (!square) return;
    // The square may be drawn by a mesh or by a sprite, so both are tried and whichever is present
    // takes the colour.
    if (auto* mesh = square->GetComponent<qe::MeshRenderer>(); mesh && mesh->material)
        mesh->material->color = colour;
    if (auto* sprite = square->GetComponent<qe::SpriteRenderer>()) sprite->color = colour;
}

float GameController::EndlessCameraY(float sceneY, float halfHeight, float lowest, float highest,
                                     float margin) {
    const float low = lowest - margin, high = highest + margin;
    // A span that cannot fit is centred, which cuts the same amount off at both ends.
    if (high - low > 2 * halfHeight) return (low + high) * 0.5f;
    float y = sceneY;
    // At most one of these two shifts applies, because the span is known to fit by now. With
    // sceneY 0, halfHeight 5, lowest -6, highest 2 and margin 0.15, the top (2.15) is already in
    // view and the bottom (-6.15) is not, so y becomes -6.15 + 5 = -1.15.
    if (high > y + halfHeight) y = high - halfHeight;
    if (low < y - halfHeight) y = low + halfHeight;
    return y;
}

namespace {

// The highest and lowest world y of an object's picture (its place if it has none).
void Extend(const qe::SceneObject* object, float& lowest, float& highest) {
    if (!object) return;
    const qe::Transform& t = object->transform();
    float lo = t.Position().y, hi = lo;
    if (const auto* sprite = object->GetComponent<qe::SpriteRenderer>(); sprite && sprite->sprite) {
        // pivotY is the share of the height that lies below the object's position: with height 2
        // and pivotY 0.25 the picture reaches 0.5 down and 1.5 up.
        const float h = sprite->sprite->WorldHeight() * t.LossyScale().y;
        lo -= h * sprite->sprite->pivotY;
        hi += h * (1 - sprite->sprite->pivotY);
    }
    lowest = std::min(lowest, lo);
    highest = std::max(highest, hi);
}

}  // namespace

void GameController::FitCameraToEndlessCourse() {
    qe::Camera* camera = engine().mainCamera;
    if (!camera || !platformController) return;
    // Tee, ball (with its ring), cup and the whole flag.
    float lowest = 1e9f, highest = -1e9f;
    // Extend skips null objects, so a scene without one of these still gets a fit from the rest.
    Extend(platformController->golfBallPivotPoint, lowest, highest);
    Extend(platformController->ballInTheHoleChecker, lowest, highest);
    Extend(platformController->flagYellow, lowest, highest);
    if (const qe::SceneObject* ball = platformController->golfBall) {
        Extend(ball, lowest, highest);
        for (const qe::Transform* child : ball->transform().Children())
            Extend(child->gameObject, lowest, highest);
    }
    // The limits start crossed over (1e9 and -1e9) and stay so only if nothing was measured; the
    // camera then keeps its place.
    if (lowest > highest) return;
    qe::Transform& t = camera->gameObject->transform();
    qe::Vector3 p = t.localPosition;
    p.y = EndlessCameraY(p.y, camera->orthographicSize, lowest, highest, kEndlessFitMargin);
    t.localPosition = p;
}

std::string GameController::CourseLabel(int position, int levelEndNumber) {
    return std::to_string(position + 1) + "/" + std::to_string(levelEndNumber);
}

void GameController::SetSkyColour(qe::Color colour) {
    ApplySkyColour(engine().mainCamera, showBallPositionSquare, colour);
    MatchGroundToSky(colour);
}

// Works in two steps: the sky's brightness relative to the day sky sets how dark the ground gets,
// then each channel is pulled towards its share of the sky's strongest channel. At light 0.5 the
// brightness is 0.775 and hue 0.15, so a channel at half the strongest gets 0.775 * (1 - 0.5 *
// 0.15), about 0.72, and the strongest keeps 0.775.
qe::Color GameController::GroundTint(qe::Color sky, qe::Color daySky) {
    auto luma = [](qe::Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
    const float day = luma(daySky);
    // The clamp keeps a sky brighter than the day sky from lifting the ground above its own
    // colours, and a black day sky counts as full light instead of dividing by zero.
    const float light = day > 0 ? std::clamp(luma(sky) / day, 0.0f, 1.0f) : 1.0f;
    // The darkest night still leaves the earth at 55%, so the course reads against the sky.
    const float brightness = 0.55f + 0.45f * light;
    const float top = std::max({sky.r, sky.g, sky.b});
    const float hue = 0.3f * (1 - light);  // the darker the sky, the more of its colour in the light
    auto channel = [&](float c) {
        // A black sky has no hue to lend, so every share is 1 and the result is a plain grey of
        // 0.55.
        const float share = top > 0 ? c / top : 1.0f;
        return brightness * (1 + (share - 1) * hue);
    };
    return {channel(sky.r), channel(sky.g), channel(sky.b), 1};
}

void GameController::MatchGroundToSky(qe::Color sky) {
    const qe::Color tint = GroundTint(sky, daySky);
    if (groundRenderer && groundRenderer->material) groundRenderer->material->color = tint;
    // The grass keeps a little more of its colour, so the playing surface stands out from the earth.
    constexpr float kGrassKeeps = 0.25f;
    // Moves each channel a quarter of the way back to white: a ground channel of 0.55 becomes
    // 0.6625 on the grass.
    if (grassRenderer)
        grassRenderer->tint = {tint.r + (1 - tint.r) * kGrassKeeps, tint.g + (1 - tint.g) * kGrassKeeps,
                               tint.b + (1 - tint.b) * kGrassKeeps, 1};
}

void GameController::Awake() {
    const int w = engine().screen.width, h = engine().screen.height;
    if (qe::Camera* camera = engine().mainCamera) {
        // Has to be read before any scenery changes the background, since GroundTint measures
        // every later sky against it.
        daySky = camera->backgroundColor;
        if (w > 0 && h > 0) camera->orthographicSize = FitOrthographicSize(w, h);
    }

    // The endless path returns early, so posLvl, the course label and the pack scenery are left
    // alone.
    if (GlobalStaticVariables::tmpModeEndless) {
        if (actualLevelOfMaxLevelObj) actualLevelOfMaxLevelObj->SetActive(false);
        Show(infinityObj);
        if (platformController) platformController->GenerateRandomPlatform();
        // Measures the objects where they stand, so it follows the generation of the course, and
        // it needs the orthographic size set above.
        FitCameraToEndlessCourse();
        return;
    }
    CreatePlatform();
}

void GameController::CreatePlatform() {
    // Only posLvl is corrected below; the global keeps its value. Code that needs the course
    // really being played should read posLvl.
    posLvl = GlobalStaticVariables::tmpLastLevelPosition;
    // No course chosen (a direct start of this scene): play the first one rather than show no ground.
    if (posLvl < 0 || posLvl >= kCourseCount) posLvl = 0;
    if (textActualLevelOfMaxLevel)
        textActualLevelOfMaxLevel->text = CourseLabel(posLvl, GlobalStaticVariables::tmpLevelEndNumber);
    ShowDecorations();
    if (platformController) platformController->GeneratePlatform(posLvl);
}

// Positions count from 0 while the label counts from 1, so posLvl 26 is the course shown as 27,
// and the rain falls on the courses shown as 47 to 51. Nothing is switched off here, so the
// objects are expected to start inactive.
void GameController::ShowDecorations() {
    if (posLvl == 3) PlaceBird();
    if (posLvl == 26) Show(lvl27Water);
    if (posLvl >= 46 && posLvl <= 50) Show(rain);
    if (posLvl == 99) {
        SetSkyColour(qe::Color::FromBytes(149, 169, 186));
        Show(snow);
    }
    if (posLvl == 110) Show(lvl111Water);
    if (posLvl == 197) SetSkyColour(qe::Color::FromBytes(49, 132, 209));
    if (posLvl == 198)
        ShowStarrySky(qe::Color::FromBytes(20, 76, 165), qe::Color::FromBytes(219, 112, 254), false);
    if (posLvl == 199) ShowStarrySky(qe::Color::FromBytes(0, 8, 60), qe::Color::FromBytes(3, 23, 184), true);
}

// The bottom and top layers take exactly the sky's colour so that they merge with the background;
// only the gradient carries the glow. SetSkyColour at the end brings the camera, the square and
// the ground to the same sky.
void GameController::ShowStarrySky(qe::Color sky, qe::Color glow, bool moon) {
    Tint(starsBottomSprRenderer, sky);
    Tint(starsTopAreaHideSprRenderer, sky);
    Tint(starsGradientSprRenderer, glow);
    Show(starsBottom);
    Show(starsTopAreaHide);
    Show(starsGradient);
    if (moon) Show(moonObj);
    Show(starFlickerEffect);
    SetSkyColour(sky);
}

void GameController::PlaceBird() {
    qe::Camera* camera = engine().mainCamera;
    if (!birdFlying || !borderColliderLeft || !camera) return;
    const int w = engine().screen.width, h = engine().screen.height;
    // The left box still stands where the scene put it: it moves to the screen edge only in Start.
    // Whole pixels, as the screen fractions were always taken.
    const int topX = w / 24, topY = (h / 40) * 36;
    // Integer division comes first, so a height of 1080 gives 27 * 36 = 972, but 1079 gives 26 *
    // 36 = 936. Only the y of the resulting point is used below.
    const qe::Vector3 top =
        camera->ScreenToWorldPoint({static_cast<float>(topX), static_cast<float>(topY), 4.0f});
    qe::Transform& bird = birdFlying->transform();
    bird.SetPosition({borderColliderLeft->transform().Position().x + 2.0f, top.y - 1.0f, bird.Position().z});
    // Switched on only after it has been moved, so it never appears at its old place.
    birdFlying->SetActive(true);
}

// Each side box changes only its x and the bottom box only its y, so their other coordinates stay
// as the scene set them. The corners come from the camera as Awake left it, including any shift
// made for an endless course.
void GameController::Start() {
    qe::Camera* camera = engine().mainCamera;
    if (!camera) return;
    const float w = static_cast<float>(engine().screen.width);
    const qe::Vector3 bottomLeft = camera->ScreenToWorldPoint({0, 0, 0});
    const qe::Vector3 bottomRight = camera->ScreenToWorldPoint({w, 0, 0});
    if (borderColliderLeft) {
        qe::Transform& t = borderColliderLeft->transform();
        qe::Vector3 p = t.Position();
        t.SetPosition({bottomLeft.x - kBorderSideMargin, p.y, p.z});
    }
    if (borderColliderRight) {
        qe::Transform& t = borderColliderRight->transform();
        qe::Vector3 p = t.Position();
        t.SetPosition({bottomRight.x + kBorderSideMargin, p.y, p.z});
    }
    if (borderColliderBottom) {
        qe::Transform& t = borderColliderBottom->transform();
        qe::Vector3 p = t.Position();
        t.SetPosition({p.x, bottomLeft.y - kBorderBottomMargin, p.z});
    }
}

void GameController::Update() {
    // Checked every frame, so the rate is restored if other code changes it.
    if (engine().time.targetFrameRate != targetFrameRate) engine().time.targetFrameRate = targetFrameRate;
    if (BackKeySendsToBackground() && engine().onMoveToBackground) engine().onMoveToBackground();
}

bool GameController::BackKeySendsToBackground() const {
    return engine().isAndroid && engine().input.GetKeyDown(qe::KeyCode::Escape);
}

void GameController::CreateRandomPlatform() {
    if (platformController) platformController->GenerateRandomPlatform();
}

}  // namespace qarvel
