// A window draws a frame only when the screen would change: a resting course draws nothing, any
// change on screen is drawn, and leaving frames undrawn changes nothing in the game.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "Assets/Scenes/GameScenes.h"
#include "Assets/Scripts/ScriptsGlobal/SceneNames.h"
#include "Assets/Scripts/ScriptsMain/ArrowController.h"
#include "Assets/Scripts/ScriptsMain/BallController.h"
#include "Assets/Scripts/ScriptsMain/LevelOutcome.h"
#include "Driver/GameDriver.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Core/FramePacer.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/RenderSystem.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Text.h"

namespace qarvel {
namespace {

using qe::GameDriver;

constexpr int kW = 800, kH = 360;

// The window's drawing, into memory: what the frame loop would present.
struct Offscreen {
    Offscreen() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    }
    ~Offscreen() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

struct CourseRun {
    CourseRun() : game(kW, kH, 7, [](qe::Engine& e) { RegisterGameScenes(e); }) {
        StartOptions course;
        course.course = 1;
        ApplyStartOptions(course);
        game.Load(SceneNames::MainScene);
        ball = game.Find<BallController>();
        aim = game.Find<ArrowController>();
    }
    ~CourseRun() { game.engine.render().ReleaseRenderer(screen.renderer); }
    // One frame of the window: run it, then draw it when it changed (or always, as before). With
    // `checkUnchanged`, a frame called unchanged is drawn too and must match the last one drawn.
    bool Frame(bool drawEveryFrame, bool checkUnchanged = true) {
        game.RunFrames(1);
        const bool changed = game.engine.ScreenChanged(kW, kH);
        if (changed || drawEveryFrame || checkUnchanged) game.engine.Render(screen.renderer, kW, kH);
        if (checkUnchanged || changed) {
            std::vector<std::uint8_t> now(static_cast<const std::uint8_t*>(screen.surface->pixels),
                                          static_cast<const std::uint8_t*>(screen.surface->pixels) +
                                              static_cast<size_t>(screen.surface->pitch) * kH);
            if (!changed && !lastDrawn.empty() && now != lastDrawn) ++missedChanges;
            lastDrawn.swap(now);
        }
        return changed;
    }
    std::vector<std::uint8_t> lastDrawn;
    int missedChanges = 0;  // frames called unchanged that drew a different picture
    int ChangedFrames(int frames, bool drawEveryFrame = false) {
        int n = 0;
        for (int i = 0; i < frames; ++i)
            n += Frame(drawEveryFrame) ? 1 : 0;
        return n;
    }
    qe::Vector2 Middle() const {
        const qe::Vector3 m = game.engine.mainCamera->ScreenToWorldPoint({kW / 2.0f, kH / 2.0f, 0});
        return {m.x, m.y};
    }
    // The shot the rest tests play, one frame after each move: a firm pull back and to the left from
    // the middle of the screen, which holes course 1 in one.
    void Shoot(const std::function<void()>& frame) {
        const qe::Vector2 from = Middle();
        game.PressWorld(from);
        frame();
        for (int i = 1; i <= 4; ++i) {
            game.MoveWorld(from + qe::Vector2{-0.7f * static_cast<float>(i), -0.19f * static_cast<float>(i)});
            frame();
        }
        game.ReleaseWorld(from + qe::Vector2{-2.80f, -0.76f});
    }
    GameDriver game;
    Offscreen screen;
    BallController* ball = nullptr;
    ArrowController* aim = nullptr;
};

// The driver puts the run state back for every run.
class StillScreenTest : public ::testing::Test {};

TEST_F(StillScreenTest, ARestingCourseDrawsNothingAndAimingDrawsEveryMove) {
    CourseRun run;
    ASSERT_NE(run.ball, nullptr);
    ASSERT_TRUE(run.screen.renderer);
    run.ChangedFrames(180);  // the ball settles on the tee, the labels fade in
    EXPECT_EQ(run.ChangedFrames(600), 0) << "ten seconds of a resting course";

    // Pulling back moves the arrow and the strength label (past the first small step).
    const qe::Vector2 from = run.Middle();
    run.game.PressWorld(from);
    run.Frame(false);
    int drawnMoves = 0;
    for (int i = 1; i <= 4; ++i) {
        run.game.MoveWorld(from + qe::Vector2{-0.7f * static_cast<float>(i), -0.19f * static_cast<float>(i)});
        drawnMoves += run.Frame(false) ? 1 : 0;
    }
    EXPECT_GE(drawnMoves, 3);
    // Holding still while aiming draws nothing more.
    EXPECT_EQ(run.ChangedFrames(30), 0);

    // A redraw asked for, a new screen size and a forgotten screen are each drawn once.
    EXPECT_EQ(run.missedChanges, 0);

    run.game.engine.render().RequestRedraw();
    EXPECT_TRUE(run.Frame(false));
    EXPECT_FALSE(run.Frame(false));
    run.game.engine.ForgetScreen();
    EXPECT_TRUE(run.Frame(false));
    EXPECT_TRUE(run.game.engine.ScreenChanged(kW + 1, kH));
    EXPECT_TRUE(run.game.engine.ScreenChanged(kW, kH));
    EXPECT_FALSE(run.game.engine.ScreenChanged(kW, kH));
}

TEST_F(StillScreenTest, LeavingStillFramesUndrawnChangesNothingInTheGame) {
    // The same rest of ten seconds and the same shot, once drawing only changed frames and once
    // drawing every frame as before: the ball takes the same path to the same end.
    struct Trace {
        std::vector<qe::Vector3> path;
        int strokes = 0;
        int completions = 0;
        int changedWhileResting = 0;
    };
    auto play = [](bool drawEveryFrame) {
        CourseRun run;
        Trace t;
        run.ChangedFrames(120, drawEveryFrame);
        t.changedWhileResting = run.ChangedFrames(600, drawEveryFrame);
        run.Shoot([&] { run.Frame(drawEveryFrame); });
        for (int i = 0; i < 60 * 8; ++i) {
            run.Frame(drawEveryFrame);
            t.path.push_back(run.ball->gameObject->transform().Position());
        }
        t.strokes = run.ball->strokeCounter;
        t.completions = run.ball->m_levelOutcomeComponent->completionCalls;
        return t;
    };
    const Trace lean = play(false), full = play(true);
    EXPECT_EQ(lean.changedWhileResting, 0);
    EXPECT_EQ(lean.strokes, 1);
    EXPECT_EQ(lean.strokes, full.strokes);
    EXPECT_EQ(lean.completions, full.completions);
    ASSERT_EQ(lean.path.size(), full.path.size());
    for (size_t i = 0; i < lean.path.size(); ++i) {
        ASSERT_EQ(lean.path[i].x, full.path[i].x) << "frame " << i;
        ASSERT_EQ(lean.path[i].y, full.path[i].y) << "frame " << i;
    }
    EXPECT_NE(lean.path.front().x, lean.path.back().x) << "the ball flew";
}

TEST_F(StillScreenTest, ARestAtTheWindowsRestingPaceThenAShotPlaysAsAtSixtyFrames) {
    // Ten seconds of rest, once at sixty frames a second and once at the pace the window loop takes
    // at rest (a few long frames a second), then the same shot: the ball takes the same path, step
    // by physics step, to the same end.
    struct Trace {
        std::map<long long, qe::Vector3> pathByStep;  // the ball after each physics step run
        int strokes = 0;
        int completions = 0;
        int restFrames = 0;
    };
    auto play = [](bool resting) {
        CourseRun run;
        Trace t;
        qe::Engine& engine = run.game.engine;
        auto frame = [&](double dt) {
            engine.RunFrame(dt);
            engine.audio().Advance(dt);
            return engine.ScreenChanged(kW, kH);
        };
        qe::FramePacer pacer(60);
        for (int i = 0; i < 120; ++i)
            pacer.FrameRan(frame(pacer.FramePeriod()), false, engine.SecondsUntilTimedChange());
        const double restEnds = engine.time.time + 10;
        while (engine.time.time < restEnds - 1e-6) {
            const double dt =
                resting ? std::max(pacer.FramePeriod(), pacer.WaitSeconds(0)) : pacer.FramePeriod();
            pacer.FrameRan(frame(std::min(dt, restEnds - engine.time.time)), false,
                           engine.SecondsUntilTimedChange());
            ++t.restFrames;
        }
        run.Shoot([&] { frame(pacer.FramePeriod()); });
        const double shotAt = engine.time.fixedTime;
        for (int i = 0; i < 60 * 8; ++i) {
            frame(pacer.FramePeriod());
            const auto step = std::llround((engine.time.fixedTime - shotAt) / engine.time.fixedDeltaTime);
            t.pathByStep[step] = run.ball->gameObject->transform().Position();
        }
        t.strokes = run.ball->strokeCounter;
        t.completions = run.ball->m_levelOutcomeComponent->completionCalls;
        return t;
    };
    const Trace rested = play(true), full = play(false);
    EXPECT_EQ(full.restFrames, 600);
    EXPECT_LT(rested.restFrames, 600 / 4) << "the rest ran in a few long frames";
    EXPECT_EQ(rested.strokes, 1);
    EXPECT_EQ(rested.completions, 1);
    EXPECT_EQ(rested.strokes, full.strokes);
    EXPECT_EQ(rested.completions, full.completions);
    int compared = 0;
    for (const auto& [step, at] : rested.pathByStep) {
        const auto other = full.pathByStep.find(step);
        if (other == full.pathByStep.end()) continue;
        ASSERT_EQ(at.x, other->second.x) << "step " << step;
        ASSERT_EQ(at.y, other->second.y) << "step " << step;
        ++compared;
    }
    EXPECT_GT(compared, 300);
    EXPECT_NE(rested.pathByStep.begin()->second.x, rested.pathByStep.rbegin()->second.x) << "the ball flew";
}

// A small scene of one sprite and one caption: every kind of change on screen is seen.
TEST_F(StillScreenTest, EveryChangeOnScreenIsDrawnOnce) {
    GameDriver game(kW, kH);
    auto& scene = game.engine.scenes;
    scene.Register("Still", [](qe::Scene& s) {
        s.CreateObject("Camera")->AddComponent<qe::Camera>();
        s.CreateObject("Sprite")->AddComponent<qe::SpriteRenderer>()->sprite = std::make_shared<qe::Sprite>();
        qe::SceneObject* canvas = s.CreateObject("Canvas");
        canvas->AddComponent<qe::Canvas>();
        qe::SceneObject* label = s.CreateObject("Label", canvas);
        label->AddComponent<qe::RectTransform>();
        label->AddComponent<qe::Text>()->text = "Par 2";
    });
    game.Load("Still");
    auto* sprite = game.Find<qe::SpriteRenderer>();
    auto* text = game.Find<qe::Text>();
    auto* camera = game.Find<qe::Camera>();
    ASSERT_TRUE(sprite && text && camera);
    auto changed = [&] {
        game.RunFrames(1);
        return game.engine.ScreenChanged(kW, kH);
    };
    changed();
    ASSERT_FALSE(changed());
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const std::vector<Case> cases = {
        {"sprite moved",
         [&] {
             sprite->transform().SetPosition({1, 0, 0});
         }},
        {"sprite tinted", [&] { sprite->color.a = 0.5f; }},
        {"sprite hidden", [&] { sprite->visible = false; }},
        {"camera moved",
         [&] {
             camera->transform().SetPosition({0, 2, -10});
         }},
        {"sky recoloured", [&] { camera->backgroundColor = qe::Color::Hex(0x102030); }},
        {"caption rewritten", [&] { text->text = "Par 3"; }},
        {"caption faded", [&] { text->color.a = 0.25f; }},
        {"caption resized", [&] { text->fontSize = 30; }},
        {"caption moved",
         [&] {
             text->gameObject->GetComponent<qe::RectTransform>()->anchoredPosition = {5, 0};
         }},
        {"caption removed", [&] { text->gameObject->SetActive(false); }},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_TRUE(changed()) << c.what;
        EXPECT_FALSE(changed()) << c.what << ", the frame after";
    }
}

// A renderer that cannot say what it draws (an animation) has every frame drawn.
TEST_F(StillScreenTest, ARendererWithoutAStampIsDrawnEveryFrame) {
    struct Flicker : qe::Renderer {
        void Draw(const qe::RenderContext&) override {}
    };
    GameDriver game(kW, kH);
    game.engine.scenes.Register("Flicker", [](qe::Scene& s) {
        s.CreateObject("Camera")->AddComponent<qe::Camera>();
        s.CreateObject("Rain")->AddComponent<Flicker>();
    });
    game.Load("Flicker");
    for (int i = 0; i < 5; ++i) {
        game.RunFrames(1);
        EXPECT_TRUE(game.engine.ScreenChanged(kW, kH)) << "frame " << i;
    }
    game.Find<Flicker>()->visible = false;
    game.RunFrames(1);
    game.engine.ScreenChanged(kW, kH);
    game.RunFrames(1);
    EXPECT_FALSE(game.engine.ScreenChanged(kW, kH));
}

}  // namespace
}  // namespace qarvel
