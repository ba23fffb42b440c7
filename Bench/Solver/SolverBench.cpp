// What proving the courses costs on one core: the simulated shots per second the solver's search
// plays (a shot from a placed ball on a course kept loaded, as the search plays them), a fresh course
// (the solver confirms every find on one), and replaying the stored solutions of a block of courses.
// course_solver --check proves all 200 over several worker processes and prints the time it took.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "Assets/Courses/LevelTable.h"
#include "Driver/CoursePlay/CoursePlay.h"
#include "Driver/CoursePlay/SolutionFile.h"
#include "Tools/CourseSolver/ProcessCopy.h"

namespace {

using namespace qarvel;

const SolutionParse& Stored() {
    static const SolutionParse parsed = [] {
        std::ifstream in(QARVEL_SOLUTIONS_FILE, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return ParseSolutions(text.str());
    }();
    return parsed;
}

// Shots from the tee of course 3 (a hill between tee and cup) over a sweep of strengths, each
// played until the ball rests, drops or is sent back.
void BM_SimulatedShot(benchmark::State& state) {
    auto play = std::make_unique<CoursePlay>(2);
    const qe::Vector2 tee = play->Ball();
    int strength = 10;
    long frames = 0;
    for (auto _ : state) {
        if (play->Holed()) play = std::make_unique<CoursePlay>(2);
        play->PlaceBall(tee, 0);
        const long before = play->Frames();
        benchmark::DoNotOptimize(play->Play({strength, 30}));
        frames += play->Frames() - before;
        strength = strength % 100 + 7;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["frames/shot"] =
        benchmark::Counter(static_cast<double>(frames) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SimulatedShot)->Unit(benchmark::kMillisecond);

// The same sweep, each shot in a copy of the process taken from a course loaded once and never
// played, once the aim is free (the tolerance tools try shots that way): exact as a fresh course,
// without loading one.
void BM_ShotInCopy(benchmark::State& state) {
    CoursePlay play(2);
    play.WaitForAim();
    int strength = 10;
    long frames = 0;
    for (auto _ : state) {
        const auto line = RunInCopy([&] {
            const long before = play.Frames();
            play.Play({strength, 30});
            return std::to_string(play.Frames() - before);
        });
        if (!line) {
            state.SkipWithError("the copy failed");
            break;
        }
        frames += std::stol(*line);
        strength = strength % 100 + 7;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["frames/shot"] =
        benchmark::Counter(static_cast<double>(frames) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_ShotInCopy)->Unit(benchmark::kMillisecond);

void BM_FreshCourse(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(std::make_unique<CoursePlay>(0));
}
BENCHMARK(BM_FreshCourse)->Unit(benchmark::kMillisecond);

// The stored solutions of courses 1 to 20, each on a fresh course, as the replay test plays them.
void BM_ProveTwentyCourses(benchmark::State& state) {
    for (auto _ : state) {
        for (int p = 0; p < 20; ++p) {
            auto it = Stored().byPosition.find(p);
            if (it != Stored().byPosition.end()) benchmark::DoNotOptimize(PlaySequence(p, it->second.shots));
        }
    }
}
BENCHMARK(BM_ProveTwentyCourses)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
