// Costs of the game scene: building the largest course, one frame with the ball at rest, a whole load.
#include <benchmark/benchmark.h>

#include "Assets/Scenes/GameScenes.h"
#include "Assets/Scripts/ScriptsMain/PlatformController.h"
#include "Driver/GameDriver.h"
#include "Engine/Render/Mesh.h"

namespace {

constexpr int kLargestCourse = 163;  // 49 rows, 55 outline points

// After the fixture is made: it starts a new run.
void StartOn(int position) {
    qarvel::StartOptions start;
    start.course = position + 1;
    qarvel::ApplyStartOptions(start);
}

// The terrain builder on the largest table entry: outline, edge, triangulation and mesh.
void BM_GeneratePlatformLargest(benchmark::State& state) {
    qe::GameDriver game(1920, 1080, 1, qarvel::RegisterGameScenes);
    StartOn(0);
    game.Load("MainScene");
    auto* platform = game.Find<qarvel::PlatformController>();
    for (auto _ : state) {
        platform->GeneratePlatform(kLargestCourse);
        benchmark::DoNotOptimize(platform->mesh->triangles.data());
    }
}
BENCHMARK(BM_GeneratePlatformLargest)->Unit(benchmark::kMicrosecond);

// One whole frame of the game scene with the ball resting on the tee (no drawing).
void BM_MainSceneFrameBallAtRest(benchmark::State& state) {
    qe::GameDriver game(1920, 1080, 1, qarvel::RegisterGameScenes);
    StartOn(kLargestCourse);
    game.Load("MainScene");
    game.RunFrames(120);  // settle
    for (auto _ : state)
        game.RunFrames(1);
}
BENCHMARK(BM_MainSceneFrameBallAtRest)->Unit(benchmark::kMicrosecond);

// One frame drawn into a 1920 x 1080 offscreen picture, as the software renderer does it.
void BM_MainSceneDrawn(benchmark::State& state) {
    qe::GameDriver game(1920, 1080, 1, qarvel::RegisterGameScenes);
    StartOn(kLargestCourse);
    game.Load("MainScene");
    game.RunFrames(2);
    for (auto _ : state)
        benchmark::DoNotOptimize(game.backend.Capture().pixels.data());
}
BENCHMARK(BM_MainSceneDrawn)->Unit(benchmark::kMillisecond);

// A whole load of the scene (every course is one): building the objects and their pictures.
void BM_MainSceneLoad(benchmark::State& state) {
    qe::GameDriver game(1920, 1080, 1, qarvel::RegisterGameScenes);
    StartOn(kLargestCourse);
    for (auto _ : state)
        game.Load("MainScene");
}
BENCHMARK(BM_MainSceneLoad)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
