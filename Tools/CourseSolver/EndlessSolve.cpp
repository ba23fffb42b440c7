// Can the endless courses be holed? Builds a run of endless courses from one seed with the game's own
// generator (its random courses and the table courses it mixes in every tenth time), then searches
// each for holing shots in the headless game and reports how many hole within 3 shots, within 6, and
// not at all, with a picture of every course that was not holed.
//
//   endless_solve [--courses N] [--seed S] [--jobs N] [--report FILE] [--pictures FILE]
#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Assets/Scripts/ScriptsGlobal/RunState.h"
#include "Assets/Scripts/ScriptsMain/PlatformController.h"
#include "Driver/CoursePlay/CoursePlay.h"
#include "Driver/CoursePlay/GroundScene.h"
#include "Driver/CoursePlay/SolutionFile.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/Scene.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/Procedural/Canvas.h"
#include "Tools/Common/PngFile.h"
#include "Tools/CourseSolver/ShotSearch.h"
#include "Tools/CourseSolver/Workers.h"

namespace {

using namespace qarvel;

// The limit handed to the search. The report texts "4 to 6 shots" and "within 6 shots" spell the
// same number out, so they have to change along with it.
constexpr int kMostShots = 6;

// Holds plain geometry and no pointers into the scene, because the engine that made the course is
// gone once Generate returns.
struct EndlessCourse {
    CourseGround ground;
    int tablePosition = -1;  // the table course drawn in, or -1 for a random course
};

// The seed is set once, ahead of the loop, and one controller makes the courses one after another.
// A course therefore depends on those before it and can't be made alone from its index.
std::vector<EndlessCourse> Generate(int count, std::uint32_t seed) {
    // The run state belongs to no engine object, so it is reset before the run and again after it,
    // and nothing carries over in either direction.
    RunState::Reset();
    qe::Engine engine;
    engine.random.Seed(seed);
    engine.scenes.Register("Ground", qarvel::BuildGroundScene);
    engine.scenes.LoadSceneNow("Ground");
    PlatformController* platform = engine.scenes.ActiveScene()->FindObjectOfType<PlatformController>();
    std::vector<EndlessCourse> out;
    for (int i = 0; i < count && platform; ++i) {
        platform->platformVertices.clear();  // each endless course is a fresh scene load in the game
        // Has to be worked out before GenerateRandomPlatform, which may move the counter on. With
        // a maximum of 10, a counter of 9 gives 9 + 1 >= 10, a table course, while 8 gives a
        // random one.
        const bool tableCourse =
            PlatformController::someOriginalLevelsCounter + 1 >= platform->someOriginalLevelsCounterMax;
        platform->GenerateRandomPlatform();
        EndlessCourse c;
        // The same controller and scene objects serve the next pass too, so the geometry is taken
        // here, after this course is built and before the vertices are cleared again.
        c.ground.outline = platform->vertices2D;
        c.ground.tee = platform->golfBallPivotPoint->transform().Position().xy();
        c.ground.cup = platform->ballInTheHoleChecker->transform().Position().xy();
        c.ground.flag = platform->flagYellow->transform().Position().xy();
        // For a random course pos is not read and the -1 stays. Table position 0 is valid, which
        // is why the count in main tests for >= 0.
        if (tableCourse) c.tablePosition = platform->pos;
        out.push_back(std::move(c));
    }
    RunState::Reset();
    return out;
}

// One worker's result, sent to the parent process as a line of text. The index ties it back to its
// course, so reports may arrive in any order. The shots are the holing route when holed is set,
// and otherwise the attempt that came closest.
struct Solved {
    int index = 0;
    bool holed = false;
    std::vector<Shot> shots;
    // Distance of the closest rest from the search, or -1 when it gave no finite one.
    float closest = -1;
    int evaluations = 0;
    double seconds = 0;
};

// Fields are separated by spaces, with the shot count ahead of the shots so that Decode knows how
// many pairs follow. "7 1 0 420 3.5 2 50 45 30 60" is course 7, holed, closest 0, 420 evaluations,
// 3.5 seconds and two shots: strength 50 at angle 45, then 30 at 60. Both functions must keep the
// same order.
std::string Encode(const Solved& s) {
    std::ostringstream out;
    out << s.index << ' ' << s.holed << ' ' << s.closest << ' ' << s.evaluations << ' ' << s.seconds << ' '
        << s.shots.size();
    for (const Shot& shot : s.shots)
        out << ' ' << shot.strength << ' ' << shot.angle;
    return out.str();
}

bool Decode(const std::string& line, Solved& s) {
    std::istringstream in(line);
    size_t n = 0;
    in >> s.index >> s.holed >> s.closest >> s.evaluations >> s.seconds >> n;
    // If an earlier field could not be read, the stream stops there and n is still 0. No shots are
    // made, and the check at the end rejects the line.
    s.shots.resize(n);
    for (Shot& shot : s.shots)
        in >> shot.strength >> shot.angle;
    return !in.fail();
}

Solved Solve(const EndlessCourse& course, int index) {
    const auto start = std::chrono::steady_clock::now();
    SearchSettings settings;
    settings.maxShots = kMostShots;
    // A lighter search than for the table: many courses, and most fall in one or two shots.
    settings.beamWidth = 5;
    settings.angleStep = 6;
    settings.strengthStep = 6;
    settings.refineCount = 8;
    // With this list empty the search has no further screen sizes to try a route on, so "holed"
    // here promises less than a stored table route does.
    settings.otherScreens.clear();
    // The lambda below refers to this local, which lives until SolveCourse has returned. It builds
    // a new CoursePlay for each call, at the screen size asked for.
    const CourseGround ground = course.ground;
    const SearchReport r =
        SolveCourse([&ground](int w, int h) { return std::make_unique<CoursePlay>(ground, w, h); }, settings);
    Solved s;
    s.index = index;
    s.holed = r.solved;
    s.shots = r.solved ? r.shots : r.closestShots;
    // An infinite value would be written as "inf", which stream input does not read back as a
    // number, and Decode would then throw away the whole report.
    s.closest = std::isfinite(r.closest) ? r.closest : -1;
    s.evaluations = r.evaluations;
    s.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return s;
}

// A contact sheet of courses: the visible 20:9 screen (16.7 x 7.515 around y 0.8), the ground, the
// tee (white) and the cup (black) with its flag (red).
bool Sheet(const std::vector<const EndlessCourse*>& courses, const std::vector<int>& labels,
           const std::string& path) {
    namespace P = qe::Procedural;
    constexpr int kColumns = 4, kPanelW = 400, kPanelH = 240, kGap = 8;
    // About 18.2 pixels per world unit. The 240 pixels of panel height then cover about 13.2
    // units, from y 6.5 at the top down to about -6.7.
    constexpr float kScale = kPanelW / 22.0f;  // x -11..11
    const int n = static_cast<int>(courses.size());
    // Rounds up, so 5 courses take (5 + 3) / 4 = 2 rows. The minimum of 1 keeps the image from
    // having no panel row.
    const int rows = std::max(1, (n + kColumns - 1) / kColumns);
    qe::Image img;
    img.Resize(kColumns * (kPanelW + kGap) + kGap, rows * (kPanelH + kGap) + kGap);
    P::FillRoundedRect(img, {0, 0, static_cast<float>(img.width), static_cast<float>(img.height)}, 0,
                       P::Rgba::Hex(0xFFFFFF));
    for (int i = 0; i < n; ++i) {
        const int column = i % kColumns, row = i / kColumns;  // panels fill the sheet row by row
        const float left = static_cast<float>(kGap + column * (kPanelW + kGap));
        const float top = static_cast<float>(kGap + row * (kPanelH + kGap));
        // World to image: y is flipped because it grows upwards in the world and downwards in the
        // image. The point (0, 0) lands 200 pixels right of the panel's left edge and about 118
        // below its top.
        auto at = [&](qe::Vector2 p) {
            return qe::Vector2{left + (p.x + 11) * kScale, top + (6.5f - p.y) * kScale};
        };
        P::FillRoundedRect(img, {left, top, left + kPanelW, top + kPanelH}, 0, P::Rgba::Hex(0xBFE6F7));
        const qe::Vector2 screenTop = at({-8.35f, 4.56f}), screenBottom = at({8.35f, -2.96f});
        P::FillRoundedRect(img, {screenTop.x, screenTop.y, screenBottom.x, screenBottom.y}, 0,
                           P::Rgba::Hex(0x8FD3F4));
        std::vector<qe::Vector2> ground;
        for (const qe::Vector2& p : courses[static_cast<size_t>(i)]->ground.outline) {
            // Outline points beyond the sides or the bottom are pulled to the panel's edge, so
            // that the ground does not run into the neighbouring panels.
            qe::Vector2 v = at({std::clamp(p.x, -11.0f, 11.0f), std::max(p.y, -6.5f)});
            v.y = std::min(v.y, top + kPanelH);
            ground.push_back(v);
        }
        P::FillPolygon(img, ground, P::Rgba::Hex(0x7A5230));
        const CourseGround& g = courses[static_cast<size_t>(i)]->ground;
        // The markers come after the ground polygon, which would otherwise cover them. The lift of
        // 0.06347 is a little over one pixel at this scale.
        P::FillCircle(img, at(g.tee + qe::Vector2{0, 0.06347f}), 4, P::Rgba::Hex(0xFFFFFF));
        P::FillCircle(img, at(g.cup), 3, P::Rgba::Hex(0x000000));
        const qe::Vector2 flagTop = at(g.flag + qe::Vector2{0, 0.9f}),
                          flagEnd = at(g.flag + qe::Vector2{0.35f, 0.6f});
        P::FillRoundedRect(img, {flagTop.x, flagTop.y, flagEnd.x, flagEnd.y}, 0, P::Rgba::Hex(0xE53935));
        (void)labels;
    }
    return SavePng(img, path);
}

}  // namespace

int main(int argc, char** argv) {
    int count = 1000, jobs = DefaultJobs();
    unsigned long seed = 1;
    std::string reportPath, picturesPath;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option given last, without its value, fails its own test and ends in the usage
        // message.
        const bool value = i + 1 < argc;
        if (a == "--courses" && value) {
            count = std::atoi(argv[++i]);
        } else if (a == "--seed" && value) {
            seed = std::strtoul(argv[++i], nullptr, 10);
        } else if (a == "--jobs" && value) {
            jobs = std::atoi(argv[++i]);
        } else if (a == "--report" && value) {
            reportPath = argv[++i];
        } else if (a == "--pictures" && value) {
            picturesPath = argv[++i];
        } else {
            std::fprintf(stderr,
                         "usage: endless_solve [--courses N] [--seed S] [--jobs N] [--report FILE] "
                         "[--pictures FILE]\n");
            return 2;
        }
    }
    // atoi gives 0 for text that is no number, so "--courses abc" is turned down here too.
    if (count < 1 || jobs < 1) {
        std::fprintf(stderr, "endless_solve: --courses and --jobs take positive numbers\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    const std::vector<EndlessCourse> courses = Generate(count, static_cast<std::uint32_t>(seed));
    // One slot per course, filled by index. A course whose report could not be read keeps the
    // default Solved and so counts as not holed.
    std::vector<Solved> results(courses.size());
    int done = 0;
    RunInWorkers(
        count, jobs, [&](int i) { return Encode(Solve(courses[static_cast<size_t>(i)], i)); },
        [&](const std::string& line) {
            Solved s;
            // The index comes out of text, so it is checked before it picks a slot in results.
            if (!Decode(line, s) || s.index < 0 || s.index >= count) {
                std::fprintf(stderr, "unreadable worker report: %s\n", line.c_str());
                return;
            }
            results[static_cast<size_t>(s.index)] = s;
            std::fprintf(stderr, "[%d/%d] %d: %s %s (%.0f s)\n", ++done, count, s.index,
                         s.holed ? "holed with" : "NOT holed, closest after", FormatShots(s.shots).c_str(),
                         s.seconds);
        });

    // within6 counts just the courses that took 4 to 6 shots. The report adds within3 to it for
    // the "within 6" line.
    int within3 = 0, within6 = 0, never = 0, table = 0;
    std::vector<const EndlessCourse*> unsolved;
    std::vector<int> unsolvedIndex;
    std::ostringstream report;
    for (size_t i = 0; i < results.size(); ++i) {
        const Solved& s = results[i];
        table += courses[i].tablePosition >= 0;
        if (s.holed && s.shots.size() <= 3) {
            ++within3;
        } else if (s.holed) {
            ++within6;
        } else {
            ++never;
            // Points into courses, which is const and stays in place until main ends.
            // unsolvedIndex grows in step, so entry k of both means the same course.
            unsolved.push_back(&courses[i]);
            unsolvedIndex.push_back(static_cast<int>(i));
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double total = static_cast<double>(count);
    report << "endless courses: " << count << " (seed " << seed << "), " << table
           << " of them table courses; " << static_cast<long>(seconds) << " s\n";
    char line[200];
    std::snprintf(line, sizeof line,
                  "holed within 3 shots: %d (%.1f%%)\nholed in 4 to 6 shots: %d (%.1f%%)\n", within3,
                  100.0 * within3 / total, within6, 100.0 * within6 / total);
    report << line;
    std::snprintf(line, sizeof line, "holed within 6 shots: %d (%.1f%%)\nnot holed in 6 shots: %d (%.1f%%)\n",
                  within3 + within6, 100.0 * (within3 + within6) / total, never, 100.0 * never / total);
    report << line;
    for (size_t k = 0; k < unsolved.size(); ++k) {
        const EndlessCourse& c = *unsolved[k];
        const Solved& s = results[static_cast<size_t>(unsolvedIndex[k])];
        std::snprintf(line, sizeof line,
                      "  course %d: tee (%.1f, %.1f), cup (%.1f, %.1f)%s; closest rest %.2f after %s\n",
                      unsolvedIndex[k], double(c.ground.tee.x), double(c.ground.tee.y),
                      double(c.ground.cup.x), double(c.ground.cup.y),
                      c.tablePosition >= 0 ? " (table course)" : "", double(s.closest),
                      FormatShots(s.shots).c_str());
        report << line;
        // The outline can have any number of points, so each is formatted by itself instead of
        // fitting them together into the 200 characters of line.
        report << "    outline:";
        for (const qe::Vector2& p : c.ground.outline) {
            std::snprintf(line, sizeof line, " (%g, %g)", double(p.x), double(p.y));
            report << line;
        }
        report << '\n';
    }
    // The report goes to stdout and the progress lines to stderr, so redirecting stdout keeps the
    // report alone.
    std::fputs(report.str().c_str(), stdout);
    if (!reportPath.empty()) {
        std::ofstream out(reportPath, std::ios::binary | std::ios::trunc);
        out << report.str();
    }
    // When every course was holed no picture is written, and one from an earlier run stays as it
    // was.
    if (!picturesPath.empty() && !unsolved.empty() && !Sheet(unsolved, unsolvedIndex, picturesPath))
        std::fprintf(stderr, "could not write %s\n", picturesPath.c_str());
    return 0;
}
