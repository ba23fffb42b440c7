/*
 * Plays a course by driving the game's main scene with queued pointer events, one counted frame at
 * a time, and judges each shot from the state of the ball and the arrow. A shot is a wait for a
 * free aim, a press and pull in Pull, then Release, which watches the ball and sorts the ending.
 * These steps share the stuck flag: once it is set, shots are refused until PlaceBall clears it.
 */
#include "Driver/CoursePlay/CoursePlay.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Assets/Scenes/GameScenes.h"
#include "Assets/Scripts/ScriptsGlobal/GlobalStaticVariables.h"
#include "Assets/Scripts/ScriptsGlobal/SceneNames.h"
#include "Assets/Scripts/ScriptsGlobal/SoundManager.h"
#include "Assets/Scripts/ScriptsMain/ArrowController.h"
#include "Assets/Scripts/ScriptsMain/BallController.h"
#include "Assets/Scripts/ScriptsMain/PlatformController.h"
#include "Driver/GameDriver.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Render/Camera.h"

namespace qarvel {

namespace {

// The aim's defaults: the dead zone, the longest arrow and the force multiplier.
constexpr float kDeadZone = 1.0f;
constexpr float kLongestArrow = 3.5f;
constexpr float kPower = 4.0f;
// 100 label steps over 2.5 units of arrow make 40 per unit, so strength 60 is an arrow of 1 + 60 /
// 40 = 2.5 units.
constexpr float kStrengthPerUnit = 100.0f / (kLongestArrow - kDeadZone);

qe::Vector2 Where(const qe::SceneObject* o) {
    return o ? o->transform().Position().xy() : qe::Vector2{};
}

}  // namespace

float ArrowLengthFor(int strength) {
    return kDeadZone + static_cast<float>(strength) / kStrengthPerUnit;
}

// The force grows with the square of the arrow length: strength 60 gives a length of 2.5, a half
// of 1.25 and a force of 4 * 1.5625 / 1.6 = 3.90625.
float ForceSizeFor(int strength) {
    // The force is taken at the middle of the arrow.
    const float half = ArrowLengthFor(strength) / 2;
    return kPower * half * half / 1.6f;
}

// The remainder of a negative angle is negative in C++, so a full turn is added before the second
// remainder: -90 becomes 270, and 360 becomes 0.
int NormalAngle(int angle) {
    return ((angle % 360) + 360) % 360;
}

const char* ShotEndName(ShotEnd end) {
    switch (end) {
        case ShotEnd::Rested:
            return "rested";
        case ShotEnd::Holed:
            return "holed";
        case ShotEnd::Reset:
            return "reset";
        case ShotEnd::Stuck:
            return "stuck";
    }
    return "?";
}

CoursePlay::CoursePlay(int position, int screenWidth, int screenHeight) {
    Start(screenWidth, screenHeight, position);
}

CoursePlay::CoursePlay(const CourseGround& ground, int screenWidth, int screenHeight) {
    Start(screenWidth, screenHeight, 0);
    auto* platform = game->Find<PlatformController>();
    if (!platform || !ball) {
        stuck = true;
        return;
    }
    // The new outline replaces the loaded one in both of the controller's lists and in the edge
    // collider; the three have to be kept in step.
    platform->vertices2D = ground.outline;
    platform->tempArray = ground.outline;
    if (platform->testEdge) platform->testEdge->SetPoints(ground.outline);
    auto place = [](qe::SceneObject* o, qe::Vector2 at, float z) {
        if (o) o->transform().SetPosition({at.x, at.y, z});
    };
    place(platform->strokeArea, ground.tee, 0);
    place(platform->golfBallPivotPoint, ground.tee, 0);
    place(platform->ballInTheHoleChecker, ground.cup, 0);
    place(platform->flagYellow, ground.flag, PlatformController::kFlagZ);
    ball->ResetBall();
}

void CoursePlay::Start(int screenWidth, int screenHeight, int position) {
    screen = {static_cast<float>(screenWidth), static_cast<float>(screenHeight)};
    // Every run starts from the state of a fresh start of the application (the driver resets it).
    game = std::make_unique<qe::GameDriver>(screenWidth, screenHeight, 1, RegisterGameScenes);
    StartOptions start;
    start.course = position + 1;
    ApplyStartOptions(start);
    game->Load(SceneNames::MainScene);
    ball = game->Find<BallController>();
    arrow = game->Find<ArrowController>();
    if (const auto* platform = game->Find<PlatformController>()) {
        cupObject = platform->ballInTheHoleChecker;
        teeObject = platform->golfBallPivotPoint;
    }
    if (!ball || !arrow) stuck = true;
}

CoursePlay::~CoursePlay() = default;

void CoursePlay::PlaceBall(qe::Vector2 at, int strokes) {
    if (!ball || !arrow || Holed()) return;
    if (auto* body = ball->m_rigidbody2DComponent) {
        body->SetVelocity({0, 0});
        body->SetAngularVelocity(0);
    }
    ball->transform().SetPosition({at.x, at.y, 0});
    ball->transform().SetRotation(qe::Quaternion::Identity());
    ball->strokeCounter = strokes;
    arrow->lockTouch = false;
    arrow->SetArrowAlpha(false);
    stuck = false;
    // The frame count is never negative, so this voids any earlier wait and the next Pull settles
    // the placed ball first.
    readyAt = -1;
}

bool CoursePlay::Holed() const {
    return ball && ball->ballInTheHoleStopped;
}

int CoursePlay::Strokes() const {
    return ball ? ball->strokeCounter : 0;
}

qe::Vector2 CoursePlay::Ball() const {
    return ball ? ball->transform().Position().xy() : qe::Vector2{};
}

qe::Vector2 CoursePlay::Cup() const {
    return Where(cupObject);
}

qe::Vector2 CoursePlay::Tee() const {
    return Where(teeObject);
}

bool CoursePlay::AimFree() const {
    return arrow && arrow->arrowActive && !arrow->lockTouch;
}

bool CoursePlay::Settle() {
    int free = 0;
    for (int frame = 0; frame < kMaxShotFrames; ++frame) {
        if (Holed()) return true;
        // One locked frame sets the count back to zero, so only an unbroken run of 30 passes. With
        // the aim free from the start that takes 29 frames, as the check comes before each frame.
        free = AimFree() ? free + 1 : 0;
        if (free >= kSettleFrames) return true;
        RunFrames(1);
    }
    // The loop's last frame has not been looked at yet, so a ball that dropped in it still counts.
    return Holed() || free >= kSettleFrames;
}

void CoursePlay::RunFrames(int n) {
    game->RunFrames(n);
    frames += n;
}

bool CoursePlay::WaitForAim() {
    if (readyAt == frames) return !stuck && !Holed();
    if (!stuck && !Holed() && !Settle()) stuck = true;
    readyAt = frames;
    return !stuck && !Holed();
}

bool CoursePlay::Pull(Shot shot, qe::Vector2 slip) {
    if (!stuck && !Holed() && readyAt != frames && !Settle()) stuck = true;
    if (stuck || Holed()) return false;
    // Press in the middle of the screen and pull back the other way from where the arrow points.
    const float radians = static_cast<float>(NormalAngle(shot.angle)) * std::numbers::pi_v<float> / 180.0f;
    const qe::Vector2 pointing{std::cos(radians), std::sin(radians)};
    const qe::Vector2 anchorScreen = screen / 2.0f;
    game->PressScreen(anchorScreen);
    RunFrames(1);
    qe::Camera* camera = game->engine.mainCamera;
    const qe::Vector2 anchor =
        camera ? camera->ScreenToWorldPoint({anchorScreen.x, anchorScreen.y, 0}).xy() : anchorScreen;
    // Pulling left aims right: angle 0 at strength 60 puts the finger 2.5 world units left of the
    // anchor. The slip is added after the conversion because it is in pixels, and the point is
    // kept so that Release lets go exactly there.
    finger = game->WorldToScreen(anchor - pointing * ArrowLengthFor(shot.strength)) + slip;
    game->MoveScreen(finger);
    RunFrames(1);
    pulling = true;
    return true;
}

ShotOutcome CoursePlay::Release() {
    ShotOutcome out;
    out.ball = Ball();
    // Without a held pull nothing is let go; the outcome only tells whether the course is
    // finished, with 0 frames.
    if (!pulling) {
        out.end = Holed() ? ShotEnd::Holed : ShotEnd::Stuck;
        return out;
    }
    pulling = false;
    const int strokesBefore = Strokes();
    game->ReleaseScreen(finger);
    RunFrames(1);
    if (Strokes() != strokesBefore + 1) {
        // The release fired nothing: the game did not take the shot as a player's.
        stuck = true;
        out.ball = Ball();
        return out;
    }

    out.nearest = (Ball() - Cup()).Magnitude();
    for (out.frames = 1; out.frames < kMaxShotFrames; ++out.frames) {
        if (Holed() || Strokes() == 0 || AimFree()) break;
        RunFrames(1);
        out.nearest = std::min(out.nearest, (Ball() - Cup()).Magnitude());
    }
    // The shot raised the counter, so zero here means a return to the tee. By default the rest
    // limit is infinite and a free aim goes on to Settle; with a limit of 2, a ball resting 5 from
    // the cup ends as Rested without that wait.
    if (Strokes() == 0 && !Holed()) {
        out.end = ShotEnd::Reset;
    } else if (!Holed() && AimFree() && (Ball() - Cup()).Magnitude() > watchRestsWithin) {
        out.end = ShotEnd::Rested;
    } else if (Settle()) {
        out.end = Holed() ? ShotEnd::Holed : ShotEnd::Rested;
    } else {
        out.end = ShotEnd::Stuck;
        stuck = true;
    }
    out.ball = Ball();
    return out;
}

ShotOutcome CoursePlay::Play(Shot shot, qe::Vector2 slip) {
    Pull(shot, slip);
    return Release();
}

SequenceResult PlaySequence(int position, std::span<const Shot> shots, int screenWidth, int screenHeight) {
    CoursePlay play(position, screenWidth, screenHeight);
    return PlaySequence(play, shots);
}

// Rested and Reset shots let the sequence go on, while Holed and Stuck end it. With no shots the
// result keeps shotsPlayed at 0 and the default Stuck ending.
SequenceResult PlaySequence(CoursePlay& play, std::span<const Shot> shots,
                            std::span<const qe::Vector2> slips) {
    SequenceResult result;
    for (size_t i = 0; i < shots.size(); ++i) {
        const Shot& shot = shots[i];
        result.last = play.Play(shot, i < slips.size() ? slips[i] : qe::Vector2{});
        ++result.shotsPlayed;
        if (result.last.end == ShotEnd::Holed) {
            result.holed = true;
            break;
        }
        if (result.last.end == ShotEnd::Stuck) break;
    }
    return result;
}

}  // namespace qarvel
