// What the procedural art costs at start-up: the pictures are generated once, before the first scene.
#include <benchmark/benchmark.h>

#include "Engine/Render/Procedural/Icons.h"
#include "Engine/Render/Procedural/Sprites.h"
#include "Engine/Render/Procedural/Textures.h"

namespace P = qe::Procedural;

namespace {

// Every icon at one size (a phone's button icons are about 96 to 160 pixels).
void BM_AllIcons(benchmark::State& state) {
    const int px = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (P::IconId id : P::AllIcons())
            benchmark::DoNotOptimize(P::MakeIcon(id, px));
    }
}
BENCHMARK(BM_AllIcons)->Arg(48)->Arg(128)->Unit(benchmark::kMillisecond);

// The ground tile at the pixels one world unit covers on 1600- and 2400-pixel-wide screens.
void BM_EarthGrain(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(P::EarthGrain(static_cast<int>(state.range(0)), 1));
}
BENCHMARK(BM_EarthGrain)->Arg(96)->Arg(144)->Unit(benchmark::kMillisecond);

void BM_GrassBand(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(P::GrassBand(144, 24, 1));
}
BENCHMARK(BM_GrassBand)->Unit(benchmark::kMillisecond);

// A full-screen panel and a night sky on a 2400 x 1080 screen: the largest pictures the game makes.
void BM_FullScreenPanel(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(P::MakePanel(2400, 1080, 48));
}
BENCHMARK(BM_FullScreenPanel)->Unit(benchmark::kMillisecond);

void BM_StarField(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(P::StarField(2400, 1080, 400, 1));
}
BENCHMARK(BM_StarField)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
