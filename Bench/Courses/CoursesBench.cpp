// A course is outlined and filled once per scene load; these show what that costs for the largest
// course (49 rows, 55 points) and what checking a course costs.
#include <benchmark/benchmark.h>

#include "Assets/Courses/CourseChecker.h"
#include "Assets/Courses/CourseOutline.h"
#include "Assets/Courses/LevelTable.h"
#include "Assets/Scripts/ScriptsGlobal/Triangulator.h"

namespace {

void BM_TriangulateLargestCourse(benchmark::State& state) {
    const std::vector<qe::Vector2> outline = qarvel::CourseOutline(qarvel::LevelTable()[163]);
    for (auto _ : state) {
        qarvel::Triangulator tr(outline);
        benchmark::DoNotOptimize(tr.Triangulate());
    }
}
BENCHMARK(BM_TriangulateLargestCourse);

void BM_OutlineAndTriangulateEveryCourse(benchmark::State& state) {
    for (auto _ : state) {
        for (const qarvel::PlatformEntry& e : qarvel::LevelTable()) {
            qarvel::Triangulator tr(qarvel::CourseOutline(e));
            benchmark::DoNotOptimize(tr.Triangulate());
        }
    }
}
BENCHMARK(BM_OutlineAndTriangulateEveryCourse)->Unit(benchmark::kMicrosecond);

void BM_CheckEveryCourse(benchmark::State& state) {
    for (auto _ : state)
        for (const qarvel::PlatformEntry& e : qarvel::LevelTable())
            benchmark::DoNotOptimize(qarvel::CheckCourse(e));
}
BENCHMARK(BM_CheckEveryCourse)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
