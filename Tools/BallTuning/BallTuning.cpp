// ball_tuning: plays the ball headless to tune its physical values and to check them on every course.
//
//   ball_tuning feel
//       On flat ground: how far a full shot at 45 degrees flies, and how long the ball takes to rest
//       after its last bounce, for a few shots.
//   ball_tuning valley <degrees>
//       A ball let go on one side of a valley of that slope, traced till it settles.
//   ball_tuning courses [--shots N] [--seed S] [--from P] [--to P] [--width W --height H]
//       Every course position P (0-based) in the game scene: N seeded random drags and one straight
//       drag towards the cup, each from the tee. Reports the longest game time from a release until the
//       aim is free again, the ball is reset or holed, and where it happened.
//   ball_tuning search <course 1..200> [--steps N] [--a0 A --a1 A] [--s0 S --s1 S]
//       Drags from the tee, over a grid of directions (degrees) and strengths (0..1), that hole the
//       course in one stroke.
//   ball_tuning shot <course 1..200> <dx> <dy>
//       One drag of (dx, dy) world units from the screen centre, traced every tenth of a second.
//   ball_tuning pictures <course 1..200> <dx> <dy> <prefix> [--width W --height H]
//       PNGs of a held drag, the same drag while locked, and the ball above the screen.
//
// Any mode takes --angular, --linear, --bounce, --friction and --brake to try other ball values.
//
// Drags are real presses, moves and releases through the headless game, anchored at the middle of
// the screen, so they exercise exactly what a player's finger does.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Assets/Courses/LevelTable.h"
#include "Assets/Scenes/GameScenes.h"
#include "Assets/Scenes/MainSceneBall.h"
#include "Assets/Scripts/ScriptsGlobal/GlobalStaticVariables.h"
#include "Assets/Scripts/ScriptsGlobal/RunState.h"
#include "Assets/Scripts/ScriptsGlobal/SceneNames.h"
#include "Assets/Scripts/ScriptsMain/ArrowController.h"
#include "Assets/Scripts/ScriptsMain/BallController.h"
#include "Assets/Scripts/ScriptsMain/BallRollingResistance.h"
#include "Assets/Scripts/ScriptsMain/LevelOutcome.h"
#include "Assets/Scripts/ScriptsMain/PlatformController.h"
#include "Driver/GameDriver.h"
#include "Engine/Core/Scene.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/UISystem.h"

namespace {

using qarvel::ArrowController;
using qarvel::BallController;
using qe::Vector2;

constexpr double kLimitSeconds = 15;   // what every shot must stay under
constexpr double kGiveUpSeconds = 60;  // a shot still going by then is reported as never ending
constexpr int kWidth = 1920, kHeight = 1080;
constexpr float kFullDrag = 3.5f;  // the longest arrow
constexpr float kDeadZone = 1.0f;

// Values to try instead of the scene's, while tuning (negative: keep the scene's).
struct Overrides {
    float angularDrag = -1, linearDrag = -1, bounciness = -1, friction = -1, brake = -1;
} overrides;

// --- A flat course for the feel checks ------------------------------------------------------------

// The ground of the feel checks: flat, or a V-shaped valley with this slope on both sides.
float feelSlopeDegrees = 0;

void BuildFlat(qe::Scene& scene) {
    qe::Engine& e = scene.engine();
    qe::SceneObject* camObj = scene.CreateObject("Main Camera");
    camObj->transform().localPosition = {0, 0.8f, -10};
    auto* cam = camObj->AddComponent<qe::Camera>();
    cam->orthographicSize =
        static_cast<float>(e.screen.height) * 16.7f / static_cast<float>(e.screen.width) * 0.5f;
    qe::SceneObject* ground = scene.CreateObject("Platform");
    const float rise = 40 * std::tan(feelSlopeDegrees * 0.017453292f);
    ground->AddComponent<qe::EdgeCollider2D>()->SetPoints(
        {{-40, -7}, {-40, rise}, {0, 0}, {40, rise}, {40, -7}});
    auto* platform = ground->AddComponent<qarvel::PlatformController>();
    qe::SceneObject* tee = scene.CreateObject("GolfBallPivotPoint");
    tee->transform().localPosition = {-7, 0, 0};
    qarvel::BallSceneRefs in;
    in.tee = tee;
    in.camera = cam;
    qarvel::BallRefs refs = qarvel::BuildBallAndArrow(scene, in);
    platform->ballController = refs.ballController;
    platform->golfBall = refs.ball;
}

struct Game {
    explicit Game(bool flat, int width = kWidth, int height = kHeight)
        : fixture(width, height, 1, [flat](qe::Engine& e) {
              if (flat) {
                  e.scenes.Register("Flat", BuildFlat);
              } else {
                  qarvel::RegisterGameScenes(e);
              }
          }) {}

    void LoadCourse(int position) {
        qarvel::RunState::Reset();
        qarvel::StartOptions options;
        options.course = position + 1;
        qarvel::ApplyStartOptions(options);
        fixture.Load(qarvel::SceneNames::MainScene);
        Bind();
    }
    void LoadFlat() {
        fixture.Load("Flat");
        Bind();
    }
    void Bind() {
        ball = fixture.Find<BallController>();
        aim = fixture.Find<ArrowController>();
        body = ball->gameObject->GetComponent<qe::Rigidbody2D>();
        if (overrides.angularDrag >= 0) {
            body->SetAngularDrag(overrides.angularDrag);
        }
        if (overrides.linearDrag >= 0) {
            body->SetLinearDrag(overrides.linearDrag);
        }
        auto* circle = ball->gameObject->GetComponent<qe::CircleCollider2D>();
        if (overrides.bounciness >= 0) {
            circle->SetBounciness(overrides.bounciness);
        }
        if (overrides.friction >= 0) {
            circle->SetFriction(overrides.friction);
        }
        if (overrides.brake >= 0) {
            ball->gameObject->GetComponent<qarvel::BallRollingResistance>()->deceleration = overrides.brake;
        }
    }
    double Now() const { return fixture.engine.time.time; }
    Vector2 BallAt() const { return ball->transform().Position().xy(); }
    Vector2 Anchor() const {
        const qe::Vector3 c =
            fixture.engine.mainCamera->ScreenToWorldPoint({kWidth / 2.0f, kHeight / 2.0f, 0});
        return {c.x, c.y};
    }
    // Waits for the aim to be free; false when it never is.
    bool WaitFree(int maxFrames = 600) {
        return fixture.RunUntil([&] { return !aim->lockTouch && aim->arrowActive; }, maxFrames);
    }
    void Drag(Vector2 drag) {
        const Vector2 a = Anchor();
        fixture.DragWorld(a, a + drag, 4);
    }

    enum class End { Free, Reset, Holed, Never };
    struct Outcome {
        End end = End::Never;
        double seconds = 0;
    };
    // Drags, then plays until the shot has ended.
    Outcome Shoot(Vector2 drag) {
        const int strokesBefore = ball->strokeCounter;
        const int holedBefore = ball->m_levelOutcomeComponent->completionCalls;
        const Vector2 a = Anchor();
        fixture.PressWorld(a);
        fixture.RunFrames(1);
        for (int i = 1; i <= 4; ++i) {
            fixture.MoveWorld(a + drag * (static_cast<float>(i) / 4));
            fixture.RunFrames(1);
        }
        fixture.ReleaseWorld(a + drag);
        fixture.RunFrames(1);
        Outcome out;
        if (ball->strokeCounter != strokesBefore + 1) {
            return out;  // nothing fired
        }
        const double t0 = Now();
        const int maxFrames = static_cast<int>(kGiveUpSeconds * 60);
        for (int f = 0; f < maxFrames; ++f) {
            if (ball->m_levelOutcomeComponent->completionCalls > holedBefore) {
                out.end = End::Holed;
                break;
            }
            if (ball->strokeCounter == 0) {
                out.end = End::Reset;
                break;
            }
            if (!aim->lockTouch) {
                out.end = End::Free;
                break;
            }
            fixture.backend.RunFrame();
        }
        out.seconds = Now() - t0;
        return out;
    }

    // After the aim is free again: plays on until the ball has been still for a second, is reset or
    // is holed (a ball rocking in the cup may free the aim before it settles there).
    void Settle() {
        int still = 0;
        for (int f = 0; f < 60 * 20 && still < 60; ++f) {
            if (ball->m_levelOutcomeComponent->completionCalls > 0 || ball->strokeCounter == 0) {
                return;
            }
            still = body->velocity() == Vector2{} ? still + 1 : 0;
            fixture.backend.RunFrame();
        }
    }

    qe::GameDriver fixture;
    BallController* ball = nullptr;
    ArrowController* aim = nullptr;
    qe::Rigidbody2D* body = nullptr;
};

const char* EndName(Game::End e) {
    switch (e) {
        case Game::End::Free:
            return "rest";
        case Game::End::Reset:
            return "reset";
        case Game::End::Holed:
            return "holed";
        case Game::End::Never:
            return "NEVER";
    }
    return "?";
}

// A drag that fires in direction `angleDeg` (0 = right, 90 = up) with strength 0..1 of the range.
Vector2 DragFor(float angleDeg, float strength) {
    const float len = kDeadZone + 0.02f + strength * (kFullDrag - kDeadZone - 0.02f);
    const float a = angleDeg * 0.017453292f;
    return {-std::cos(a) * len, -std::sin(a) * len};
}

Vector2 CupOf(int position) {
    const qarvel::PlatformEntry& e = qarvel::LevelTable()[static_cast<size_t>(position)];
    for (int r = 0; r < e.rowCount; ++r) {
        if (e.At(r, 0) == qarvel::kCupBottomCode) {
            return {e.At(r, 1), e.At(r, 2)};
        }
    }
    return {};
}

// --- feel -------------------------------------------------------------------------------------------

int Feel() {
    Game g(true);
    struct Shot {
        const char* name;
        float angle, force;
    };
    const Shot shots[] = {{"full, 45 degrees", 45, 7.65625f}, {"full, 30 degrees", 30, 7.65625f},
                          {"full, 60 degrees", 60, 7.65625f}, {"half, 45 degrees", 45, 3.8f},
                          {"smallest, flat", 0, 0.625f},      {"medium, flat", 0, 2.5f},
                          {"full, flat", 0, 7.65625f}};
    std::printf("%-18s %9s %9s %9s %11s %9s\n", "shot", "lands at", "bounces", "rests at", "rest after",
                "total");
    for (const Shot& s : shots) {
        g.LoadFlat();
        g.WaitFree();
        const Vector2 tee = g.BallAt();
        const float a = s.angle * 0.017453292f;
        g.ball->BallShoot({std::cos(a) * s.force, std::sin(a) * s.force});
        const double t0 = g.Now();
        const float rest = qarvel::BallController::kRestHeightAboveTee;
        bool airborne = false, landed = false;
        float landX = 0;
        int bounces = 0;
        double lastLanding = t0;
        bool rested = false;
        for (int f = 0; f < 60 * 60; ++f) {
            g.fixture.backend.RunFrame();
            const Vector2 p = g.BallAt();
            const bool up = p.y > rest + 0.01f;
            if (up && !airborne) {
                airborne = true;
            }
            if (!up && airborne) {
                airborne = false;
                ++bounces;
                lastLanding = g.Now();
                if (!landed) {
                    landed = true;
                    landX = p.x - tee.x;
                }
            }
            if (g.body->velocity() == Vector2{} && g.Now() - t0 > 0.1) {
                rested = true;
                break;
            }
        }
        const Vector2 end = g.BallAt();
        std::printf("%-18s %9.2f %9d %9.2f %10.2fs %8.2fs%s\n", s.name, landX, bounces, end.x - tee.x,
                    g.Now() - lastLanding, g.Now() - t0, rested ? "" : "  (still moving)");
    }

    // Let go on a slope: where and when it comes to rest, and whether it then stays put.
    std::printf("\n%-8s %10s %9s %9s %12s\n", "slope", "let go at", "rests at", "after", "then moves");
    for (float slope : {0.5f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 8.0f, 12.0f, 20.0f}) {
        feelSlopeDegrees = slope;
        g.LoadFlat();
        const float x0 = -3;
        const float y0 = -x0 * std::tan(slope * 0.017453292f) +
                         qarvel::BallController::kRestHeightAboveTee / std::cos(slope * 0.017453292f);
        g.ball->transform().SetPosition({x0, y0, 0});
        g.body->SetVelocity({0, 0});
        const double t0 = g.Now();
        bool rested = false;
        for (int f = 0; f < 60 * 40; ++f) {
            g.fixture.backend.RunFrame();
            if (g.Now() - t0 > 0.2 && !g.aim->lockTouch && g.body->velocity() == Vector2{}) {
                rested = true;
                break;
            }
            g.aim->lockTouch = true;
        }
        const double restedAfter = g.Now() - t0;
        const Vector2 at = g.BallAt();
        g.fixture.RunSeconds(10);
        const Vector2 later = g.BallAt();
        std::printf("%6.1f deg %9.2f %9.3f %8.2fs %12.5f%s\n", slope, x0, at.x, restedAfter,
                    (later - at).Magnitude(), rested ? "" : "  (never rested)");
    }
    feelSlopeDegrees = 0;
    return 0;
}

// --- courses ----------------------------------------------------------------------------------------

int Courses(int shots, unsigned seed, int from, int to, int width, int height) {
    Game g(false, width, height);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> angle(-10, 190), strength(0, 1);
    double worst = 0;
    std::string worstWhere;
    int over = 0, never = 0, total = 0, notFired = 0;
    int ends[4] = {0, 0, 0, 0};
    std::vector<double> times;
    for (int pos = from; pos <= to; ++pos) {
        g.LoadCourse(pos);
        if (!g.WaitFree()) {
            std::printf("position %3d: the ball never rests on its tee\n", pos);
            ++never;
            continue;
        }
        const Vector2 tee = g.BallAt();
        const Vector2 cup = CupOf(pos);
        double courseWorst = 0;
        std::string courseWorstShot;
        for (int k = 0; k <= shots; ++k) {
            float ang, str;
            if (k == shots) {  // straight at the cup, at a strength that grows with the distance
                ang = std::atan2(cup.y - tee.y, cup.x - tee.x) * 57.29578f;
                str = std::min(1.0f, 0.25f + std::fabs(cup.x - tee.x) / 20.0f);
            } else {
                ang = angle(rng);
                str = strength(rng);
            }
            const Vector2 drag = DragFor(ang, str);
            Game::Outcome o = g.Shoot(drag);
            ++total;
            if (o.end == Game::End::Never && o.seconds == 0) {
                ++notFired;
                continue;
            }
            times.push_back(o.seconds);
            ++ends[static_cast<int>(o.end)];
            char where[160];
            std::snprintf(where, sizeof where,
                          "position %d (course %d), drag (%.3f, %.3f) -> %s after %.2f s", pos, pos + 1,
                          drag.x, drag.y, EndName(o.end), o.seconds);
            if (o.seconds > courseWorst) {
                courseWorst = o.seconds;
                courseWorstShot = where;
            }
            if (o.seconds > worst) {
                worst = o.seconds;
                worstWhere = where;
            }
            if (o.end == Game::End::Never) {
                ++never;
            }
            if (o.seconds >= kLimitSeconds) {
                ++over;
                std::printf("  over the limit: %s\n", where);
            }
            // Back to the tee for the next shot.
            if (o.end == Game::End::Holed) {
                g.LoadCourse(pos);
            } else if (o.end != Game::End::Reset) {
                g.ball->ResetBall();
            }
            if (!g.WaitFree()) {
                std::printf("position %3d: no rest on the tee after a shot\n", pos);
                g.LoadCourse(pos);
                g.WaitFree();
            }
        }
        std::printf("position %3d: longest %.2f s  [%s]\n", pos, courseWorst, courseWorstShot.c_str());
        std::fflush(stdout);
    }
    std::sort(times.begin(), times.end());
    const auto pct = [&](double q) {
        return times.empty() ? 0.0 : times[static_cast<size_t>(q * static_cast<double>(times.size() - 1))];
    };
    std::printf("\n%d shots (%d did not fire), median %.2f s, 90%% %.2f s, 99%% %.2f s\n", total, notFired,
                pct(0.5), pct(0.9), pct(0.99));
    std::printf("ends: %d at rest, %d reset, %d holed, %d never\n", ends[0], ends[1], ends[2], ends[3]);
    std::printf("worst: %.2f s at %s\n", worst, worstWhere.c_str());
    std::printf("%d over %.0f s, %d never ended\n", over, kLimitSeconds, never);
    return over == 0 && never == 0 ? 0 : 1;
}

// --- search and shot ----------------------------------------------------------------------------

int Search(int course, int steps, float a0, float a1, float s0, float s1) {
    Game g(false);
    const int pos = course - 1;
    int found = 0;
    for (int ai = 0; ai <= steps; ++ai) {
        const float ang = a0 + (a1 - a0) * static_cast<float>(ai) / static_cast<float>(steps);
        std::string row;
        for (int si = 0; si <= steps; ++si) {
            const float str = s0 + (s1 - s0) * static_cast<float>(si) / static_cast<float>(steps);
            g.LoadCourse(pos);
            g.WaitFree();
            const Vector2 drag = DragFor(ang, str);
            Game::Outcome o = g.Shoot(drag);
            if (o.end == Game::End::Free) {
                g.Settle();
            }
            const bool holed =
                g.ball->m_levelOutcomeComponent->completionCalls > 0 && g.ball->strokeCounter == 1;
            row += holed ? '#' : '.';
            if (holed) {
                ++found;
                std::printf("holes: angle %.2f strength %.3f drag (%.4f, %.4f) in %.2f s\n", ang, str, drag.x,
                            drag.y, o.seconds);
            }
        }
        std::printf("%7.2f %s\n", ang, row.c_str());
        std::fflush(stdout);
    }
    std::printf("%d drags hole course %d in one\n", found, course);
    return 0;
}

int Trace(int course, Vector2 drag) {
    Game g(false);
    g.LoadCourse(course - 1);
    g.WaitFree();
    std::printf("tee (%.3f, %.3f), anchor (%.3f, %.3f)\n", g.BallAt().x, g.BallAt().y, g.Anchor().x,
                g.Anchor().y);
    const int holedBefore = g.ball->m_levelOutcomeComponent->completionCalls;
    const Vector2 a = g.Anchor();
    g.fixture.DragWorld(a, a + drag, 4);
    std::printf("strokes %d, force (%.4f, %.4f)\n", g.ball->strokeCounter, g.aim->getForce.x,
                g.aim->getForce.y);
    const double t0 = g.Now();
    for (int f = 0; f < 60 * 30; ++f) {
        g.fixture.backend.RunFrame();
        if (f % 6 == 0) {
            const Vector2 p = g.BallAt(), v = g.body->velocity();
            std::printf("%6.2f s  (%7.3f, %7.3f)  v (%7.3f, %7.3f)  %s%s\n", g.Now() - t0, p.x, p.y, v.x, v.y,
                        g.aim->lockTouch ? "locked" : "free",
                        g.ball->m_levelOutcomeComponent->completionCalls > holedBefore ? " HOLED" : "");
        }
        if (!g.aim->lockTouch || g.ball->m_levelOutcomeComponent->completionCalls > holedBefore) {
            break;
        }
    }
    if (!g.aim->lockTouch) {
        std::printf("%6.2f s  the aim is free; playing on till the ball settles\n", g.Now() - t0);
        g.Settle();
    }
    const Vector2 p = g.BallAt();
    std::printf("ends after %.2f s at (%.3f, %.3f): %s\n", g.Now() - t0, p.x, p.y,
                g.ball->m_levelOutcomeComponent->completionCalls > holedBefore ? "HOLED"
                : g.ball->strokeCounter == 0                                   ? "reset"
                                                                               : "at rest");
    return 0;
}

int Valley(float slope) {
    Game g(true);
    feelSlopeDegrees = slope;
    g.LoadFlat();
    const float x0 = -3, t = std::tan(slope * 0.017453292f);
    g.ball->transform().SetPosition(
        {x0, -x0 * t + qarvel::BallController::kRestHeightAboveTee / std::cos(slope * 0.017453292f), 0});
    const double t0 = g.Now();
    auto* rr = g.ball->gameObject->GetComponent<qarvel::BallRollingResistance>();
    for (int f = 0; f < 60 * 25; ++f) {
        g.fixture.backend.RunFrame();
        const Vector2 p = g.BallAt(), v = g.body->velocity();
        if (f % 3 == 0 || v == Vector2{}) {
            std::printf("%6.2f s  (%8.4f, %8.4f)  v (%9.5f, %9.5f) w %9.3f %s%s%s\n", g.Now() - t0, p.x, p.y,
                        v.x, v.y, g.body->angularVelocity(), g.aim->lockTouch ? "locked" : "free",
                        rr->Held() ? " held" : "", g.body->IsSleeping() ? " asleep" : "");
        }
        g.aim->lockTouch = true;
    }
    return 0;
}

// Pictures of the aim and the marker in the game scene: a drag held, the same drag held while locked,
// and the ball flying above the screen.
int Pictures(int course, Vector2 drag, const std::string& prefix, int width, int height) {
    Game g(false, width, height);
    std::unique_ptr<qe::UISystem> ui;
    if (!qe::UISystem::Find(g.fixture.engine)) {
        ui = std::make_unique<qe::UISystem>(g.fixture.engine);
    }
    g.LoadCourse(course - 1);
    g.WaitFree();
    const Vector2 a = g.Anchor();
    auto hold = [&] {
        g.fixture.PressWorld(a);
        g.fixture.RunFrames(1);
        g.fixture.MoveWorld(a + drag);
        g.fixture.RunFrames(2);
    };
    hold();
    bool ok = g.fixture.backend.Screenshot(prefix + "-aim.png");
    g.fixture.ReleaseWorld(a + drag);
    g.fixture.RunFrames(1);
    hold();
    ok = g.fixture.backend.Screenshot(prefix + "-locked.png") && ok;
    g.fixture.ReleaseWorld(a + drag);
    g.fixture.RunFrames(1);
    // Straight up and hard, then a picture at the top of the flight.
    g.LoadCourse(course - 1);
    g.WaitFree();
    g.fixture.DragWorld(a, a + Vector2{0.3f, -3.4f}, 4);
    g.fixture.RunUntil([&] { return g.body->velocity().y <= 0; }, 300);
    ok = g.fixture.backend.Screenshot(prefix + "-above.png") && ok;
    std::printf("%s-aim.png, %s-locked.png, %s-above.png%s\n", prefix.c_str(), prefix.c_str(), prefix.c_str(),
                ok ? "" : " (not all written)");
    return ok ? 0 : 1;
}

int Usage() {
    std::fprintf(
        stderr,
        "usage: ball_tuning feel\n"
        "       ball_tuning courses [--shots N] [--seed S] [--from P] [--to P] [--width W --height H]\n"
        "       ball_tuning search <course 1..200> [--steps N] [--a0 A --a1 A] [--s0 S --s1 S]\n"
        "       ball_tuning shot <course 1..200> <dx> <dy>\n"
        "       ball_tuning pictures <course 1..200> <dx> <dy> <prefix> [--width W --height H]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        return Usage();
    }
    const std::string mode = argv[1];
    auto flag = [&](const char* name, long fallback) {
        for (int i = 2; i + 1 < argc; ++i) {
            if (std::strcmp(argv[i], name) == 0) {
                return std::strtol(argv[i + 1], nullptr, 10);
            }
        }
        return fallback;
    };
    auto real = [&](const char* name, float fallback) {
        for (int i = 2; i + 1 < argc; ++i) {
            if (std::strcmp(argv[i], name) == 0) {
                return std::strtof(argv[i + 1], nullptr);
            }
        }
        return fallback;
    };
    overrides = {real("--angular", -1), real("--linear", -1), real("--bounce", -1), real("--friction", -1),
                 real("--brake", -1)};
    if (mode == "feel") {
        return Feel();
    }
    if (mode == "valley" && argc >= 3) {
        return Valley(std::strtof(argv[2], nullptr));
    }
    if (mode == "courses") {
        const int from = static_cast<int>(flag("--from", 0)), to = static_cast<int>(flag("--to", 199));
        if (from < 0 || to > 199 || from > to) {
            return Usage();
        }
        return Courses(static_cast<int>(flag("--shots", 4)), static_cast<unsigned>(flag("--seed", 1)), from,
                       to, static_cast<int>(flag("--width", kWidth)),
                       static_cast<int>(flag("--height", kHeight)));
    }
    if (mode == "search" && argc >= 3) {
        const int course = std::atoi(argv[2]);
        if (course < 1 || course > 200) {
            return Usage();
        }
        return Search(course, static_cast<int>(flag("--steps", 40)), real("--a0", -30), real("--a1", 90),
                      real("--s0", 0), real("--s1", 1));
    }
    if (mode == "pictures" && argc >= 6) {
        const int course = std::atoi(argv[2]);
        if (course < 1 || course > 200) {
            return Usage();
        }
        return Pictures(course, {std::strtof(argv[3], nullptr), std::strtof(argv[4], nullptr)}, argv[5],
                        static_cast<int>(flag("--width", kWidth)),
                        static_cast<int>(flag("--height", kHeight)));
    }
    if (mode == "shot" && argc >= 5) {
        const int course = std::atoi(argv[2]);
        if (course < 1 || course > 200) {
            return Usage();
        }
        return Trace(course, {std::strtof(argv[3], nullptr), std::strtof(argv[4], nullptr)});
    }
    return Usage();
}
