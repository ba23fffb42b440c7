/*
 * Builds a small golf course in code and drives it for the tests, without loading a level. The
 * constructor registers Build as a scene and loads it, so the camera, ground, hole, border, ball
 * and arrow exist once it returns. Tests then place the ball with PutBall or play a pointer
 * gesture with Hold followed by Release, which share lastPointer. Sounds are read back from the
 * mixer's record of played clips, and the ground's shape comes from GroundY wherever something has
 * to stand on it.
 */
#include "Tests/Ball/BallTestScene.h"

#include <cmath>

#include "Assets/Scripts/ScriptsMain/ArrowController.h"
#include "Assets/Scripts/ScriptsMain/BallController.h"
#include "Assets/Scripts/ScriptsMain/PlatformController.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Core/Scene.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Text.h"

namespace qarvel::test {

// A valley with its lowest point at x = 0, or level ground at slope 0. At 6 degrees and x = -4 the
// height is 4 * 0.105, about 0.42.
float BallCourse::GroundY(float x) const {
    return std::fabs(x) * std::tan(slopeDegrees * 0.017453292f);
}

BallScene::BallScene(BallCourse c, int width, int height) : course(c) {
    // The callbacks keep this pointer and Build reads course, so course is set in the initializer
    // list, before Load runs them.
    fixture = std::make_unique<qe::GameDriver>(width, height, 1, [this](qe::Engine& e) {
        e.scenes.Register("BallTest", [this](qe::Scene& s) { Build(s); });
    });
    fixture->Load("BallTest");
}

void BallScene::Build(qe::Scene& scene) {
    qe::Engine& e = scene.engine();
    qe::SceneObject* camObj = scene.CreateObject("Main Camera");
    camObj->transform().localPosition = {0, 0.8f, -10};
    camera = camObj->AddComponent<qe::Camera>();
    // The orthographic size is half the view height. Deriving it from the aspect ratio keeps the
    // view 16.7 units wide on every screen: 1920 by 1080 gives about 4.70.
    camera->orthographicSize =
        static_cast<float>(e.screen.height) * 16.7f / static_cast<float>(e.screen.width) * 0.5f;

    qe::SceneObject* ground = scene.CreateObject("Platform");
    auto* edge = ground->AddComponent<qe::EdgeCollider2D>();
    platform = ground->AddComponent<PlatformController>();
    tee = scene.CreateObject("GolfBallPivotPoint");
    hole = scene.CreateObject("BallInTheHoleChecker");
    hole->tag = "BallInTheHole";
    auto* holeBox = hole->AddComponent<qe::BoxCollider2D>();
    holeBox->SetSize({0.3f, 0.2f});
    // Half the box height, so the trigger stands on the ground and reaches 0.2 above it.
    holeBox->offset = {0, 0.1f};
    holeBox->SetTrigger(true);
    border = scene.CreateObject("BorderColliderRight");
    border->tag = "BorderBoxCollider";
    border->transform().localPosition = {course.borderX, 0, 0};
    auto* borderBox = border->AddComponent<qe::BoxCollider2D>();
    borderBox->SetSize({3, 40});
    borderBox->SetTrigger(true);
    qe::SceneObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<qe::Canvas>();

    BallSceneRefs in;
    in.tee = tee;
    in.camera = camera;
    in.canvas = canvas;
    // The tee gets its final place before BuildBallAndArrow is handed it.
    tee->transform().localPosition = {course.teeX, course.GroundY(course.teeX), 0};
    refs = BuildBallAndArrow(scene, in);

    // The platform is wired only now, because the ball and its controller come from
    // BuildBallAndArrow.
    platform->ballController = refs.ballController;
    platform->golfBall = refs.ball;
    platform->golfBallPivotPoint = tee;
    platform->ballInTheHoleChecker = hole;
    std::vector<qe::Vector2> points{{-15, -7}, {-15, course.GroundY(-15)}};
    for (float x = -14; x < 14; x += course.flatSegment) {
        // A segment that would span x = 0 is split there, or its chord would cut off the bottom of
        // the valley and lie above GroundY. With segments of 4, the points run -14, -10, -6, -2,
        // 0, 4, 8, 12.
        if (course.slopeDegrees > 0 && x < 0 && x + course.flatSegment > 0) {
            points.push_back({x, course.GroundY(x)});
            x = 0;
        }
        points.push_back({x, course.GroundY(x)});
    }
    points.push_back({14, course.GroundY(14)});
    points.push_back({15, course.GroundY(15)});
    points.push_back({15, -7});
    edge->SetPoints(points);
    hole->transform().localPosition = {course.holeX, course.GroundY(course.holeX), 0};
}

qe::Rigidbody2D& BallScene::body() const {
    return *refs.ball->GetComponent<qe::Rigidbody2D>();
}

std::string BallScene::Label() const {
    // A scene without a label gives a text of its own, distinct from a label that is empty.
    if (!refs.forceLabel) {
        return "<none>";
    }
    return refs.forceLabel->GetComponent<qe::Text>()->text;
}

int BallScene::Plays(const std::string& clip) const {
    int n = 0;
    for (const auto& r : fixture->engine.audio().Played()) {
        n += r.clip == clip;
    }
    return n;
}

float BallScene::LastVolume(const std::string& clip) const {
    // -1 means the clip was not played, which a volume of 0 could not tell apart. Later plays
    // overwrite earlier ones.
    float v = -1;
    for (const auto& r : fixture->engine.audio().Played()) {
        if (r.clip == clip) {
            v = r.volume;
        }
    }
    return v;
}

void BallScene::PutBall(qe::Vector2 at, qe::Vector2 velocity) {
    refs.ball->transform().SetPosition({at.x, at.y, 0});
    body().SetVelocity(velocity);
    // Spin left from earlier rolling would drive the ball off again, and a sleeping body would not
    // be simulated, hence the wake-up.
    body().SetAngularVelocity(0);
    body().WakeUp();
}

void BallScene::Hold(qe::Vector2 from, qe::Vector2 drag, int steps) {
    fixture->PressWorld(from);
    fixture->RunFrames(1);
    for (int i = 1; i <= steps; ++i) {
        // The drag is spread evenly with a frame per step: four steps of a drag of 2 give 0.5, 1,
        // 1.5 and 2. The pointer stays down until Release.
        lastPointer = from + drag * (static_cast<float>(i) / static_cast<float>(steps));
        fixture->MoveWorld(lastPointer);
        fixture->RunFrames(1);
    }
    if (steps == 0) {
        lastPointer = from;
    }
}

void BallScene::Release() {
    // Lifts the pointer where Hold left it, so Hold must come first.
    fixture->ReleaseWorld(lastPointer);
    fixture->RunFrames(1);
}

bool BallScene::ArrowShown() const {
    return refs.arrowBody->ActiveSelf() && refs.arrowTriangle->ActiveSelf() &&
           refs.arrowBottomLine->ActiveSelf();
}

}  // namespace qarvel::test
