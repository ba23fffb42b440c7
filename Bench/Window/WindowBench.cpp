// The steady frame of a window while the player aims and while the ball flies: the game's frame, then
// drawing and presenting it through the renderer the window itself chose (SDL's software renderer
// on a display without a real GPU). On the current display when there is one, else on SDL's
// framebuffer-only video driver, which runs the same software renderer. Target: 4 ms (a quarter of
// a 60 fps frame) at 1600x720 and 1920x1080.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "Assets/Scenes/GameScenes.h"
#include "Assets/Scripts/ScriptsGlobal/SceneNames.h"
#include "Assets/Scripts/ScriptsMain/BallController.h"
#include "Driver/GameDriver.h"
#include "Engine/Backend/Sdl/SdlBackend.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/RenderSystem.h"

namespace {

struct WindowRun {
    WindowRun(int w, int h) : game(w, h, 1, qarvel::RegisterGameScenes) {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        window = std::make_unique<qe::SdlBackend>(game.engine, w, h, "bench", false);
        if (window->Ok()) Restart();
    }
    void Restart() {
        qarvel::StartOptions start;
        start.course = 1;
        qarvel::ApplyStartOptions(start);
        game.Load(qarvel::SceneNames::MainScene);
        game.RunFrames(60);  // the ball settles, the labels fade in
        // Drawn frames of the still course, so the unchanging scenery has joined its cached layer
        // as it has in a window that has been open a while.
        for (int i = 0; i < 30; ++i)
            Frame();
        ball = game.Find<qarvel::BallController>();
    }
    qe::Vector2 Middle() const {
        const auto& s = game.engine.screen;
        const qe::Vector3 m = game.engine.mainCamera->ScreenToWorldPoint(
            {static_cast<float>(s.width) / 2, static_cast<float>(s.height) / 2, 0});
        return {m.x, m.y};
    }
    // One frame as the window runs it while something moves: the game's work, drawing, presenting.
    void Frame() {
        game.RunFrames(1);
        window->Present();
    }
    qe::GameDriver game;
    std::unique_ptr<qe::SdlBackend> window;
    qarvel::BallController* ball = nullptr;
};

void Label(benchmark::State& state, WindowRun& run, long long draws0, long long layers0) {
    state.SetLabel(run.window->rendererName);
    const auto n = static_cast<double>(state.iterations());
    state.counters["draws"] = static_cast<double>(run.game.engine.render().DrawCalls() - draws0) / n;
    state.counters["layer"] = static_cast<double>(run.game.engine.render().LayerRedraws() - layers0) / n;
}

// The finger held down and moving: the arrow and the strength label follow it every frame.
void BM_WindowFrameAiming(benchmark::State& state) {
    WindowRun run(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!run.window->Ok()) {
        state.SkipWithError("no window");
        return;
    }
    const qe::Vector2 from = run.Middle();
    run.game.PressWorld(from);
    run.Frame();
    int i = 0;
    const long long draws0 = run.game.engine.render().DrawCalls(),
                    layers0 = run.game.engine.render().LayerRedraws();
    for (auto _ : state) {
        const float k = 1.0f + static_cast<float>(++i % 20) * 0.1f;
        run.game.MoveWorld(from + qe::Vector2{-1.4f * k, -0.4f * k});
        run.Frame();
    }
    Label(state, run, draws0, layers0);
}
BENCHMARK(BM_WindowFrameAiming)->Args({1600, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

// The ball in flight after a firm shot; the course starts again before the ball could settle.
void BM_WindowFrameBallFlying(benchmark::State& state) {
    WindowRun run(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!run.window->Ok()) {
        state.SkipWithError("no window");
        return;
    }
    int flying = 0;
    const long long draws0 = run.game.engine.render().DrawCalls(),
                    layers0 = run.game.engine.render().LayerRedraws();
    for (auto _ : state) {
        if (flying == 0) {
            state.PauseTiming();
            run.Restart();
            const qe::Vector2 from = run.Middle();
            run.game.DragWorld(from, from + qe::Vector2{-2.8f, -1.6f}, 4);
            state.ResumeTiming();
        }
        run.Frame();
        flying = (flying + 1) % 90;
    }
    Label(state, run, draws0, layers0);
}
BENCHMARK(BM_WindowFrameBallFlying)->Args({1600, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
