// Proves that courses can be holed: replays the stored reference solutions in the headless game and
// searches new ones (at most four shots) for the courses whose stored solution is missing or no
// longer holes the ball, then writes them back to the solutions file.
//
//   course_solver [options] [position | first-last ...]      positions 0..199, default all
//     --solutions FILE   the solutions file (default: the one in the source tree)
//     --check            only replay the stored solutions; exit status 1 if one fails
//     --improve          also search courses whose stored solution works, for a shorter one
//     --jobs N           worker processes (default: one per core)
//     --no-write         report only
//     --screen WxH       replay on another screen (with --check or --trace)
//     --trace            replay the stored solutions shot by shot and print where each ends, to the
//                        bit (to compare builds or machines)
//
// The game keeps its run state in process-wide fields, so the workers are processes, not threads.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Assets/Courses/LevelTable.h"
#include "Driver/CoursePlay/CoursePlay.h"
#include "Driver/CoursePlay/SolutionFile.h"
#include "Tools/CourseSolver/PositionRange.h"
#include "Tools/CourseSolver/ShotSearch.h"
#include "Tools/CourseSolver/Workers.h"

#ifndef QARVEL_SOLUTIONS_FILE
#define QARVEL_SOLUTIONS_FILE "Assets/Courses/solutions.txt"
#endif

namespace {

using namespace qarvel;

struct Options {
    std::string solutionsPath = QARVEL_SOLUTIONS_FILE;
    std::vector<int> positions;
    bool check = false;
    bool trace = false;
    int screenWidth = CoursePlay::kScreenWidth;
    int screenHeight = CoursePlay::kScreenHeight;
    bool improve = false;
    bool write = true;
    int jobs = 0;
};

bool ParseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--solutions" && i + 1 < argc) {
            o.solutionsPath = argv[++i];
        } else if (a == "--check") {
            o.check = true;
        } else if (a == "--trace") {
            o.trace = true;
        } else if (a == "--screen" && i + 1 < argc) {
            char x = 0, extra = 0;
            if (std::sscanf(argv[++i], "%d%c%d%c", &o.screenWidth, &x, &o.screenHeight, &extra) != 3 ||
                x != 'x' || o.screenWidth < 16 || o.screenHeight < 16)
                return false;
        } else if (a == "--improve") {
            o.improve = true;
        } else if (a == "--no-write") {
            o.write = false;
        } else if (a == "--jobs" && i + 1 < argc) {
            o.jobs = std::atoi(argv[++i]);
            if (o.jobs < 1) return false;
        } else if (!ParseRange(a, o.positions)) {
            return false;
        }
    }
    if (o.positions.empty())
        for (int p = 0; p < kCourseCount; ++p)
            o.positions.push_back(p);
    const bool otherScreen =
        o.screenWidth != CoursePlay::kScreenWidth || o.screenHeight != CoursePlay::kScreenHeight;
    if (otherScreen && !o.trace) o.check = true;  // solutions are searched on the shot screen only
    if (o.jobs == 0) o.jobs = DefaultJobs();
    return true;
}

// What one course came to, passed from a worker to the parent as one line of text.
struct CourseResult {
    int position = 0;
    bool storedWorks = false;
    bool storedSturdy = false;  // the stored solution holes on the other screens too
    bool searched = false;
    SearchReport search;
    double seconds = 0;
};

std::string Encode(const CourseResult& r) {
    std::ostringstream out;
    out << r.position << ' ' << r.storedWorks << ' ' << r.storedSturdy << ' ' << r.searched << ' '
        << r.search.solved << ' ' << r.search.sturdy << ' ' << r.search.shots.size();
    for (const Shot& s : r.search.shots)
        out << ' ' << s.strength << ' ' << s.angle;
    // Streams do not read "inf" back: nothing seen is sent as -1.
    out << ' ' << (std::isfinite(r.search.closest) ? r.search.closest : -1.0f) << ' ' << r.search.closestAt.x
        << ' ' << r.search.closestAt.y << ' ' << r.search.closestShots.size();
    for (const Shot& s : r.search.closestShots)
        out << ' ' << s.strength << ' ' << s.angle;
    out << ' ' << r.search.evaluations << ' ' << r.search.unconfirmed << ' ' << r.search.resets << ' '
        << r.search.stuck << ' ' << r.seconds << '\n';
    return out.str();
}

bool Decode(const std::string& line, CourseResult& r) {
    std::istringstream in(line);
    size_t n = 0;
    auto shots = [&](std::vector<Shot>& v) {
        in >> n;
        v.resize(n);
        for (Shot& s : v)
            in >> s.strength >> s.angle;
    };
    in >> r.position >> r.storedWorks >> r.storedSturdy >> r.searched >> r.search.solved >> r.search.sturdy;
    shots(r.search.shots);
    in >> r.search.closest >> r.search.closestAt.x >> r.search.closestAt.y;
    shots(r.search.closestShots);
    in >> r.search.evaluations >> r.search.unconfirmed >> r.search.resets >> r.search.stuck >> r.seconds;
    if (r.search.closest < 0) r.search.closest = std::numeric_limits<float>::infinity();
    return !in.fail();
}

CourseResult Work(int position, const CourseSolution* stored, const Options& o) {
    const auto start = std::chrono::steady_clock::now();
    CourseResult r;
    r.position = position;
    SearchSettings settings;
    if (stored) {
        r.storedWorks = PlaySequence(position, stored->shots, o.screenWidth, o.screenHeight).holed;
        r.storedSturdy =
            r.storedWorks &&
            std::all_of(settings.otherScreens.begin(), settings.otherScreens.end(), [&](auto screen) {
                return PlaySequence(position, stored->shots, screen.first, screen.second).holed;
            });
    }
    // --improve looks for fewer shots, or for as many that hole on every screen.
    const bool wanted =
        !o.check && (!r.storedWorks || (o.improve && (stored->shots.size() > 1 || !r.storedSturdy)));
    if (wanted) {
        if (r.storedWorks)
            settings.maxShots = static_cast<int>(stored->shots.size()) - (r.storedSturdy ? 1 : 0);
        r.search = SolveCourse(position, settings);
        r.searched = true;
    }
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return r;
}

// Runs the courses over `jobs` worker processes.
std::vector<CourseResult> RunAll(const Options& o, const std::map<int, CourseSolution>& stored) {
    const int total = static_cast<int>(o.positions.size());
    std::vector<CourseResult> results;
    auto work = [&](int i) {
        const int p = o.positions[static_cast<size_t>(i)];
        auto it = stored.find(p);
        std::string line = Encode(Work(p, it == stored.end() ? nullptr : &it->second, o));
        line.pop_back();  // the newline
        return line;
    };
    RunInWorkers(total, o.jobs, work, [&](const std::string& line) {
        CourseResult r;
        if (!Decode(line, r)) {
            std::fprintf(stderr, "unreadable worker report: %s\n", line.c_str());
            return;
        }
        results.push_back(r);
        std::fprintf(stderr, "[%zu/%d] %d: %s (%.0f s)\n", results.size(), total, r.position,
                     r.search.solved ? FormatShots(r.search.shots).c_str()
                     : r.storedWorks ? "stored solution holes"
                                     : "not solved",
                     r.seconds);
    });
    return results;
}

// Every shot of the stored solutions with where it ended, exactly.
int Trace(const Options& o, const std::map<int, CourseSolution>& stored) {
    int failing = 0;
    for (int p : o.positions) {
        auto it = stored.find(p);
        if (it == stored.end()) {
            std::printf("%d: no stored solution\n", p);
            ++failing;
            continue;
        }
        CoursePlay play(p, o.screenWidth, o.screenHeight);
        int n = 0;
        for (const Shot& shot : it->second.shots) {
            const ShotOutcome out = play.Play(shot);
            std::printf("%d: shot %d %d@%d %s at (%a, %a) after %d frames\n", p, ++n, shot.strength,
                        shot.angle, ShotEndName(out.end), out.ball.x, out.ball.y, out.frames);
        }
        if (!play.Holed()) ++failing;
    }
    return failing == 0 ? 0 : 1;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool WriteFile(const std::string& path, const std::string& text) {
    const std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) return false;
    }
    return std::rename(tmp.c_str(), path.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!ParseArgs(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: course_solver [--solutions FILE] [--check] [--improve] [--jobs N] [--no-write] "
                     "[--screen WxH] [--trace] [position | first-last ...]\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    SolutionParse parsed = ParseSolutions(ReadFile(o.solutionsPath));
    for (const std::string& e : parsed.errors)
        std::fprintf(stderr, "%s: %s\n", o.solutionsPath.c_str(), e.c_str());

    if (o.trace) return Trace(o, parsed.byPosition);

    std::vector<CourseResult> results = RunAll(o, parsed.byPosition);
    std::sort(results.begin(), results.end(),
              [](const CourseResult& a, const CourseResult& b) { return a.position < b.position; });

    std::map<int, CourseSolution> solutions = parsed.byPosition;
    int byShots[kMaxSolutionShots + 1] = {};
    std::vector<const CourseResult*> unsolved;
    int storedFailing = 0;
    std::vector<int> shotScreenOnly;
    for (const CourseResult& r : results) {
        if (r.search.solved) solutions[r.position] = {r.position, r.search.shots};
        if (r.search.solved ? !r.search.sturdy : (r.storedWorks && !r.storedSturdy))
            shotScreenOnly.push_back(r.position);
        if (!r.storedWorks && solutions.count(r.position) && !r.search.solved) {
            solutions.erase(r.position);  // a solution that no longer holes is worse than none
        }
        if (!r.storedWorks && parsed.byPosition.count(r.position)) ++storedFailing;
        if (r.search.solved || r.storedWorks) {
            ++byShots[std::min<size_t>(solutions[r.position].shots.size(), kMaxSolutionShots)];
        } else {
            unsolved.push_back(&r);
        }
    }

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%zu courses in %.0f s; stored solutions that no longer hole: %d\n", results.size(), seconds,
                storedFailing);
    for (int n = 1; n <= kMaxSolutionShots; ++n)
        std::printf("holed in %d shot%s: %d\n", n, n > 1 ? "s" : "", byShots[n]);
    std::printf("holing on the shot screen only (not on every other screen tried): %zu",
                shotScreenOnly.size());
    for (int p : shotScreenOnly)
        std::printf(" %d", p);
    std::printf("\n");
    std::vector<const CourseResult*> hardest;
    for (const CourseResult& r : results)
        if (r.searched) hardest.push_back(&r);
    std::sort(hardest.begin(), hardest.end(), [](const CourseResult* a, const CourseResult* b) {
        return a->search.evaluations > b->search.evaluations;
    });
    if (hardest.size() > 5) hardest.resize(5);
    std::printf("most shots tried:");
    for (const CourseResult* r : hardest)
        std::printf(" %d (%d shots, %.0f s)", r->position, r->search.evaluations, r->seconds);
    std::printf("\nnot holed: %zu\n", unsolved.size());
    for (const CourseResult* r : unsolved) {
        std::printf("  %d (course %d): ", r->position, r->position + 1);
        if (r->searched)
            std::printf(
                "closest %.2f from the cup at (%.2f, %.2f) after %s; %d shots tried, %d resets, %d stuck, "
                "%d unconfirmed holes\n",
                r->search.closest, r->search.closestAt.x, r->search.closestAt.y,
                FormatShots(r->search.closestShots).c_str(), r->search.evaluations, r->search.resets,
                r->search.stuck, r->search.unconfirmed);
        else
            std::printf("%s\n", parsed.byPosition.count(r->position) ? "stored solution does not hole"
                                                                     : "no stored solution");
    }
    if (!o.check && o.write && !WriteFile(o.solutionsPath, FormatSolutions(solutions))) {
        std::fprintf(stderr, "could not write %s\n", o.solutionsPath.c_str());
        return 2;
    }
    return unsolved.empty() ? 0 : 1;
}
