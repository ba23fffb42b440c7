#include "Assets/Scenes/MainSceneBall.h"

#include <memory>
#include <string>
#include <vector>

#include "Assets/Scripts/ScriptsMain/ArrowController.h"
#include "Assets/Scripts/ScriptsMain/BallController.h"
#include "Assets/Scripts/ScriptsMain/BallRollingResistance.h"
#include "Assets/Scripts/ScriptsMain/GameController.h"
#include "Assets/Scripts/ScriptsMain/IndicatorMarkerWidth.h"
#include "Assets/Scripts/ScriptsMain/LevelOutcome.h"
#include "Assets/Scripts/ScriptsMain/TriggerFollower.h"
#include "Assets/Sounds/GameSounds.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/Scene.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/Procedural/Sprites.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/Texture.h"
#include "Engine/UI/Outline.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"

namespace qarvel {

namespace {

// --- The ball's physics -----------------------------------------------------------------------------
// Tuned with ball_tuning: a full shot (7.65625) at 45 degrees from a flat tee lands 11.4 units away;
// on flat ground the ball is still 2 to 3 s after its last bounce; over 200 courses x 21 shots on three
// screen shapes, no shot took longer than 8.4 s of game time to free the aim, be reset or be holed.
constexpr float kBallMass = 0.7f;
constexpr float kBallGravityScale = 1.0f;
constexpr float kBallLinearDrag = 0.05f;
// Spin damping: a rolling ball loses speed in proportion to its speed (friction passes it on).
constexpr float kBallAngularDrag = 1.5f;
// Rolling resistance on top (see BallRollingResistance): a constant brake while touching the ground,
// which ends a roll in finite time, and the hold of a ball that has died on ground of 7 degrees or
// less, so it rests there instead of creeping downhill.
constexpr float kBallRollingDeceleration = 0.5f;
constexpr float kBallHoldSpeed = 0.05f;
constexpr float kBallHoldSlopeDegrees = 7;
constexpr float kBallFriction = 0.4f;
constexpr float kBallBounciness = 0.35f;
// The trigger that tells the ground a landing is coming: it must overlap the ground at least one
// physics step before the ball touches it, also at the fastest landing (about 16 units per second, a
// third of a unit per step), so it reaches 0.35 around the ball. It rides on a body of its own that
// follows the ball; on the ball's body it would count in the ball's spin inertia.
constexpr float kEnvCheckerRadius = 0.35f;

// --- Look -----------------------------------------------------------------------------------------
// The picture of the ball reaches the ground line: its radius is the resting height.
constexpr float kBallDrawRadius = BallController::kRestHeightAboveTee;
constexpr int kBallPx = 48;
// A dark ring around the ball, drawn with it above the weather: a white ball on a pale sky or among
// snowflakes is found at a glance by it. It reaches a little into the ball so no sky shows between.
constexpr float kBallRingOuterRadius = 0.108f;
constexpr float kBallRingInnerRadius = 0.058f;
constexpr qe::Color kBallRingColour{0.149f, 0.196f, 0.22f, 0.9f};
constexpr int kBallRingPx = 64;

// Arrow parts in world units. The shaft spans y -0.5..0.5 at scale 1 (objectHeight 1), so with the
// body centred between anchor and tip it runs from 0.5 past the anchor to 0.5 short of the tip; the
// head fills that last half unit, its tip at its object's origin; the bottom line sits across the
// shaft's start.
constexpr float kShaftWidth = 0.1f;
constexpr float kHeadLength = 0.5f;
constexpr float kHeadWidth = 0.38f;
constexpr float kBottomLineWidth = 0.32f;
constexpr float kBottomLineThickness = 0.07f;
constexpr qe::Color kArrowOpaque{1, 1, 1, 1};
constexpr qe::Color kArrowSeeThrough{1, 1, 1, 0.4f};

// The strength label: white with a dark outline, readable on every sky, beside the press point and
// clear of the arrow (the aim places it); its box just holds "100".
constexpr float kLabelFontSize = 56;
constexpr qe::Vector2 kLabelSize{130, 66};
constexpr qe::Vector2 kLabelPivot{0.5f, 0.5f};
constexpr qe::Color kLabelFree{1, 1, 1, 1};
constexpr qe::Color kLabelLocked{1, 1, 1, 0.55f};
constexpr qe::Color kLabelOutline{0.149f, 0.196f, 0.22f, 0.85f};
constexpr qe::Vector2 kLabelOutlineDistance{3, -3};

// The off-screen indicator: a red chevron (it reads on every sky) with a dark outline, on a rounded
// plate of the sky's colour, which keeps it clear of whatever else is at the top of the screen.
// Its width at an x-scale of 1 (the ball 2 units above the top edge), its fixed height, and the
// least and most widths the chevron keeps however near or far the ball is.
constexpr float kIndicatorWidth = 0.5f;
constexpr float kIndicatorHeightScale = 0.8f;
constexpr float kIndicatorMinWidthScale = 0.8f;
constexpr float kIndicatorMaxWidthScale = 1.5f;
constexpr float kIndicatorOutline = 0.05f;
constexpr float kIndicatorPlateSize = 0.56f;
constexpr float kIndicatorZ = -1;
constexpr qe::Color kIndicatorColour = qe::Color::Hex(0xE53935);
constexpr qe::Color kDefaultSky = qe::Color::Hex(0x8FD3F4);

// Draw order: the ball above the ground and flag, the arrow above the ball, the indicator on top.
constexpr int kOrderBall = 10;
constexpr int kOrderArrowLine = 11;
constexpr int kOrderArrowShaft = 12;
constexpr int kOrderArrowHead = 13;
constexpr int kOrderIndicatorPlate = 40;
constexpr int kOrderIndicator = 41;

// A rectangle mesh from (x0, y0) to (x1, y1) in the object's space, its texture over it once.
std::shared_ptr<qe::Mesh> QuadMesh(float x0, float y0, float x1, float y1) {
    auto mesh = std::make_shared<qe::Mesh>();
    mesh->SetVertices({{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}});
    mesh->SetUV({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    mesh->SetTriangles({0, 3, 2, 2, 1, 0});
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

qe::MeshRenderer* AddQuad(qe::SceneObject* o, std::shared_ptr<qe::Mesh> mesh,
                          std::shared_ptr<qe::Material> material, int order) {
    o->AddComponent<qe::MeshFilter>()->mesh = std::move(mesh);
    auto* r = o->AddComponent<qe::MeshRenderer>();
    r->material = std::move(material);
    r->sortingOrder = order;
    return r;
}

std::shared_ptr<qe::Texture> TextureOf(qe::Image image) {
    return qe::Texture::Make(std::move(image));
}

ClipPtr Sound(qe::Engine& engine, const char* name) {
    return GameSound(name, engine.audio().SampleRate());
}

}  // namespace

BallRefs BuildBallAndArrow(qe::Scene& scene, const BallSceneRefs& refs) {
    qe::Engine& engine = scene.engine();
    BallRefs out;

    // The ball, resting on the tee.
    qe::SceneObject* ball = scene.CreateObject("GolfBall");
    out.ball = ball;
    if (refs.tee) {
        const qe::Vector3 tee = refs.tee->transform().Position();
        ball->transform().SetPosition({tee.x, tee.y + BallController::kRestHeightAboveTee, tee.z});
    }
    auto* body = ball->AddComponent<qe::Rigidbody2D>();
    auto* circle = ball->AddComponent<qe::CircleCollider2D>();
    circle->SetRadius(BallTuning::kRadius);
    circle->SetFriction(kBallFriction);
    circle->SetBounciness(kBallBounciness);
    body->SetMass(kBallMass);
    body->SetGravityScale(kBallGravityScale);
    body->SetLinearDrag(kBallLinearDrag);
    body->SetAngularDrag(kBallAngularDrag);
    body->SetBullet(true);
    auto* ballAudio = ball->AddComponent<qe::AudioSource>();
    ballAudio->playOnAwake = false;
    auto* ballSprite = ball->AddComponent<qe::SpriteRenderer>();
    ballSprite->sprite = qe::Sprite::Make(TextureOf(qe::Procedural::MakeBall(kBallPx)),
                                          static_cast<float>(kBallPx) / (2 * kBallDrawRadius));
    ballSprite->sortingOrder = kOrderBall;
    // The ring: same order as the ball, a little farther back, so it is drawn just before the ball.
    qe::SceneObject* ring = scene.CreateObject("GolfBallRing", ball);
    ring->transform().localPosition = {0, 0, 0.01f};
    auto* ringSprite = ring->AddComponent<qe::SpriteRenderer>();
    ringSprite->sprite = qe::Sprite::Make(
        TextureOf(qe::Procedural::MakeRing(kBallRingPx, kBallRingInnerRadius / kBallRingOuterRadius)),
        static_cast<float>(kBallRingPx) / (2 * kBallRingOuterRadius));
    ringSprite->color = kBallRingColour;
    ringSprite->sortingOrder = kOrderBall;
    out.ballRing = ring;

    qe::SceneObject* env = scene.CreateObject("BallEnvChecker");
    env->tag = "BallEnvChecker";
    env->transform().SetPosition(ball->transform().Position());
    auto* envBody = env->AddComponent<qe::Rigidbody2D>();
    envBody->SetGravityScale(0);
    envBody->SetSleepingAllowed(false);
    auto* envCircle = env->AddComponent<qe::CircleCollider2D>();
    envCircle->SetRadius(kEnvCheckerRadius);
    envCircle->SetTrigger(true);
    env->AddComponent<TriggerFollower>()->target = ball;
    out.envChecker = env;

    qe::SceneObject* pCollider = scene.CreateObject("pCollider");
    pCollider->SetActive(false);
    out.pCollider = pCollider;

    // The aim.
    qe::SceneObject* arrow = scene.CreateObject("ArrowController");
    out.arrow = arrow;
    auto* arrowAudio = arrow->AddComponent<qe::AudioSource>();
    arrowAudio->playOnAwake = false;
    auto shaft = TextureOf(qe::Procedural::MakeArrowShaft(16, 16));
    auto head = TextureOf(qe::Procedural::MakeArrowHead(64));
    auto bodyOpaque = qe::Material::Make(kArrowOpaque, shaft);
    auto bodySeeThrough = qe::Material::Make(kArrowSeeThrough, shaft);
    auto headOpaque = qe::Material::Make(kArrowOpaque, head);
    auto headSeeThrough = qe::Material::Make(kArrowSeeThrough, head);
    // The bottom line shares the shaft's materials (and so its picture: a plain bar, laid across).
    qe::SceneObject* shaftObj = scene.CreateObject("ArrowBody", arrow);
    AddQuad(shaftObj, QuadMesh(-kShaftWidth / 2, -0.5f, kShaftWidth / 2, 0.5f), bodyOpaque, kOrderArrowShaft);
    qe::SceneObject* headObj = scene.CreateObject("ArrowTriangle", arrow);
    AddQuad(headObj, QuadMesh(-kHeadWidth / 2, -kHeadLength, kHeadWidth / 2, 0), headOpaque, kOrderArrowHead);
    qe::SceneObject* lineObj = scene.CreateObject("ArrowBottomLine", arrow);
    AddQuad(lineObj,
            QuadMesh(-kBottomLineWidth / 2, -kBottomLineThickness / 2, kBottomLineWidth / 2,
                     kBottomLineThickness / 2),
            bodyOpaque, kOrderArrowLine);
    // The neck under the head: a piece of shaft one unit long behind the head's base, stretched by the
    // aim to fill the stretch a shrunk head leaves.
    qe::SceneObject* neckObj = scene.CreateObject("ArrowNeck", headObj);
    AddQuad(neckObj, QuadMesh(-kShaftWidth / 2, -1, kShaftWidth / 2, 0), bodyOpaque, kOrderArrowShaft);
    neckObj->transform().localScale = {1, 0, 1};
    for (qe::SceneObject* part : {shaftObj, headObj, lineObj}) {
        part->SetActive(false);
    }
    out.arrowBody = shaftObj;
    out.arrowTriangle = headObj;
    out.arrowBottomLine = lineObj;
    out.arrowNeck = neckObj;

    auto* aim = arrow->AddComponent<ArrowController>();
    out.arrowController = aim;
    aim->ballStroke = Sound(engine, "ballStroke");
    aim->arrowBodyNoAlpha = bodyOpaque;
    aim->arrowBodyAlpha = bodySeeThrough;
    aim->arrowTriangleNoAlpha = headOpaque;
    aim->arrowTriangleAlpha = headSeeThrough;
    aim->arrowBody = shaftObj;
    aim->arrowTriangle = headObj;
    aim->arrowBottomLine = lineObj;
    aim->arrowNeck = neckObj;
    aim->headLength = kHeadLength;
    aim->arrowHalfWidth = kHeadWidth / 2;
    aim->color1 = kLabelFree;
    aim->color2 = kLabelLocked;
    aim->mainCamera = refs.camera;

    // The strength label, on the canvas.
    if (refs.canvas) {
        qe::SceneObject* label = scene.CreateObject("ForceText", refs.canvas);
        auto* rect = label->AddComponent<qe::RectTransform>();
        rect->SetAnchors({0, 0}, {0, 0});
        rect->pivot = kLabelPivot;
        rect->sizeDelta = kLabelSize;
        auto* text = label->AddComponent<qe::Text>();
        text->fontSize = kLabelFontSize;
        text->bold = true;
        text->wrap = false;
        text->color = kLabelFree;
        text->raycastTarget = false;
        auto* outline = label->AddComponent<qe::Outline>();
        outline->effectColor = kLabelOutline;
        outline->effectDistance = kLabelOutlineDistance;
        aim->canvasTxtForceTransform = rect;
        aim->canvasTxtForceText = text;
        out.forceLabel = label;
    }

    // The off-screen indicator and its plate.
    qe::SceneObject* indicator = scene.CreateObject("ShowBallPosition");
    indicator->transform().SetPosition({0, 0, kIndicatorZ});
    indicator->transform().localScale = {0, 1, 1};
    // The chevron and its outline ride on children that keep a readable width (IndicatorMarkerWidth).
    constexpr int kMarkerPx = 64;
    const float markerPixelsPerUnit = static_cast<float>(kMarkerPx) / kIndicatorWidth;
    auto addMarker = [&](const char* name, float grow, qe::Color colour, int order) {
        qe::SceneObject* o = scene.CreateObject(name, indicator);
        o->transform().localScale = {1, kIndicatorHeightScale, 1};
        auto* r = o->AddComponent<qe::SpriteRenderer>();
        r->sprite = qe::Sprite::Make(TextureOf(qe::Procedural::MakeIndicatorMarker(kMarkerPx, true)),
                                     markerPixelsPerUnit / (1 + grow));
        r->color = colour;
        r->sortingOrder = order;
        auto* fit = o->AddComponent<IndicatorMarkerWidth>();
        fit->minWidthScale = kIndicatorMinWidthScale;
        fit->maxWidthScale = kIndicatorMaxWidthScale;
        return o;
    };
    addMarker("ShowBallPositionOutline", kIndicatorOutline / kIndicatorWidth * 2, kBallRingColour,
              kOrderIndicator);
    addMarker("ShowBallPositionMarker", 0, kIndicatorColour, kOrderIndicator + 1);
    qe::SceneObject* square = scene.CreateObject("ShowBallPositionSquare");
    square->transform().SetPosition({0, 0, kIndicatorZ});
    const float h = kIndicatorPlateSize / 2;
    AddQuad(square, QuadMesh(-h, -h, h, h),
            qe::Material::Make(kDefaultSky, TextureOf(qe::Procedural::MakeIndicatorSquare(64))),
            kOrderIndicatorPlate);
    out.indicator = indicator;
    out.indicatorSquare = square;

    // Rolling resistance first, so the rest check of the same step sees the braked speed.
    auto* rolling = ball->AddComponent<BallRollingResistance>();
    rolling->deceleration = kBallRollingDeceleration;
    rolling->holdSpeed = kBallHoldSpeed;
    rolling->holdSlopeDegrees = kBallHoldSlopeDegrees;

    // The ball's controller, wired to everything above.
    auto* controller = ball->AddComponent<BallController>();
    out.ballController = controller;
    controller->arrowController = aim;
    controller->gameController = refs.gameController;
    controller->gameManagerReference = refs.gameManager;
    controller->adsHelperReference = refs.adsHelper;
    controller->mainCamera = refs.camera;
    controller->ballHit = Sound(engine, "ballHit");
    controller->firstStrokePos = Sound(engine, "firstStrokePos");
    controller->pCollider = pCollider;
    controller->golfBallPivotPoint = refs.tee;
    controller->showBallPositionObj = indicator;
    controller->showBallPositionTransform = &indicator->transform();
    controller->showBallPositionSquareObj = square;
    controller->showBallPositionSquareTransform = &square->transform();
    aim->ballController = controller;

    // The end of the course, beside the ball whose strokes and hole flags it reads.
    auto* outcome = ball->AddComponent<LevelOutcome>();
    out.levelOutcome = outcome;
    outcome->adsPanelsHelperReference = refs.adsPanelsHelper;

    if (refs.gameController) {
        refs.gameController->ballController = controller;
        refs.gameController->showBallPositionSquare = square;
    }
    return out;
}

}  // namespace qarvel
