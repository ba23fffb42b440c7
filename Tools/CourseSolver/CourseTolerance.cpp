// How far a player's hand may be off and still hole each course: for the best route found, the
// largest error in where the finger lets go (pixels on a 1600x720 screen, in every direction) for
// which every stroke of the route, slipped on its own while the others are played as planned, still
// holes within the route's stroke count. Also whether a level roll (straight at the cup along the
// ground, 0 degrees, or 180 on a course played from right to left) holes the course in one.
//
//   course_tolerance [options] [position | first-last ...]      positions 0..199, default all
//     --solutions FILE   the stored routes (default: the one in the source tree)
//     --search           also look for one-shot routes on a grid and keep the most tolerant route
//     --search-strokes N look for routes of up to N strokes (1 to 3): lay-ups to spots where the
//                        ball comes to rest whatever the hand does, then tolerant finishes from there
//     --goal PX          the search ends once a route tolerates PX, and longer routes are looked
//                        for only while none does (default 2; --goal 10 looks for the most tolerant)
//     --grid N           degrees and labels between the search grid's shots (default 6)
//     --layups N         lay-up spots followed from every rest point (default 3)
//     --trace            tell on stderr what the search sees at every rest point
//     --near             search only around the stored first shot's direction (a quicker --search)
//     --level-roll       only try the level roll (--search tries it too)
//     --max N            stop measuring at N pixels (default 10)
//     --jobs N           worker processes (default: one per core)
//     --table FILE       write the table (Markdown) there
//     --plot FILE        draw tolerance against position into a PNG
//     --store            write the more tolerant routes found back to the solutions file (each
//                        must hole on the shot screen and the solver's other screens)
//     --load FILE        take the courses of an earlier table (as --table writes it) from there and
//                        measure only the positions asked for (to redo a few after a change)
#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Assets/Courses/LevelTable.h"
#include "Driver/CoursePlay/CoursePlay.h"
#include "Driver/CoursePlay/SolutionFile.h"
#include "Tools/Common/PngFile.h"
#include "Tools/CourseSolver/PositionRange.h"
#include "Tools/CourseSolver/TolerantRoutes.h"
#include "Tools/CourseSolver/Workers.h"

#ifndef QARVEL_SOLUTIONS_FILE
#define QARVEL_SOLUTIONS_FILE "Assets/Courses/solutions.txt"
#endif

namespace {

using namespace qarvel;

// The screen a player's error is measured on.
constexpr int kWidth = 1600, kHeight = 720;
// A stored route has to hole on each of these (the shot screen first).
constexpr std::array<std::pair<int, int>, 3> kStoreScreens{
    {{CoursePlay::kScreenWidth, CoursePlay::kScreenHeight}, {2400, 1080}, {1440, 1080}}};

struct Options {
    std::string solutionsPath = QARVEL_SOLUTIONS_FILE;
    std::vector<int> positions;
    bool search = false;
    bool near = false;
    int searchStrokes = 1;
    int goal = 2;
    int gridStep = 6;
    int layups = 3;
    bool levelRoll = false;
    bool store = false;
    bool trace = false;
    int maxPx = 10;
    int jobs = 0;
    std::string table, plot, load;
};

bool ParseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool value = i + 1 < argc;
        if (a == "--solutions" && value) {
            o.solutionsPath = argv[++i];
        } else if (a == "--search") {
            o.search = true;
        } else if (a == "--near") {
            o.near = o.search = true;
        } else if (a == "--search-strokes" && value) {
            o.searchStrokes = std::atoi(argv[++i]);
            o.search = true;
            if (o.searchStrokes < 1 || o.searchStrokes > 3) return false;
        } else if (a == "--grid" && value) {
            o.gridStep = std::atoi(argv[++i]);
            if (o.gridStep < 1 || o.gridStep > 30) return false;
        } else if (a == "--layups" && value) {
            o.layups = std::atoi(argv[++i]);
            if (o.layups < 1 || o.layups > 20) return false;
        } else if (a == "--goal" && value) {
            o.goal = std::atoi(argv[++i]);
            if (o.goal < 0 || o.goal > 100) return false;
        } else if (a == "--level-roll") {
            o.levelRoll = true;
        } else if (a == "--trace") {
            o.trace = true;
        } else if (a == "--store") {
            o.store = true;
        } else if (a == "--max" && value) {
            o.maxPx = std::atoi(argv[++i]);
            if (o.maxPx < 1 || o.maxPx > 100) return false;
        } else if (a == "--jobs" && value) {
            o.jobs = std::atoi(argv[++i]);
            if (o.jobs < 1) return false;
        } else if (a == "--table" && value) {
            o.table = argv[++i];
        } else if (a == "--plot" && value) {
            o.plot = argv[++i];
        } else if (a == "--load" && value) {
            o.load = argv[++i];
        } else if (!ParseRange(a, o.positions)) {
            return false;
        }
    }
    if (o.positions.empty())
        for (int p = 0; p < kCourseCount; ++p)
            o.positions.push_back(p);
    if (o.jobs == 0) o.jobs = DefaultJobs();
    return true;
}

struct Measured {
    int position = 0;
    std::vector<Shot> route;  // the most tolerant route found; empty when none holes on this screen
    int tolerance = -1;       // pixels; -1: the route does not hole here at all
    int storedTolerance = -1;
    bool levelRoll = false;
    long frames = 0;  // frames simulated for this course
    double seconds = 0;
};

bool RightToLeft(int position) {
    const PlatformEntry& e = LevelTable()[static_cast<size_t>(position)];
    float tee = 0, cup = 0;
    for (int r = 0; r < e.rowCount; ++r) {
        if (e.At(r, 0) == kTeeCode) tee = e.At(r, 1);
        if (e.At(r, 0) == kCupBottomCode) cup = e.At(r, 1);
    }
    return tee > cup;
}

// Does a roll straight along the ground at the cup hole the course in one, at any strength?
bool LevelRollHoles(int position) {
    CoursePlay play(position, kWidth, kHeight);
    play.WaitForAim();  // once here rather than in every copy
    const int level = RightToLeft(position) ? 180 : 0;
    for (int s = kMinStrength; s <= kMaxStrength; ++s)
        if (PlayInCopy(play, {s, level}).end == ShotEnd::Holed) return true;
    return false;
}

RouteSearchSettings SettingsFor(const Options& o) {
    RouteSearchSettings settings;
    settings.maxStrokes = o.searchStrokes;
    settings.goal = o.goal;
    settings.maxPx = o.maxPx;
    settings.screenWidth = kWidth;
    settings.screenHeight = kHeight;
    settings.trace = o.trace;
    settings.angleStep = settings.strengthStep = o.gridStep;
    settings.layups = o.layups;
    return settings;
}

Measured Work(int position, const CourseSolution* stored, const Options& o) {
    const auto start = std::chrono::steady_clock::now();
    const long framesBefore = FramesSimulated();
    Measured m;
    m.position = position;
    RouteSearchSettings settings = SettingsFor(o);
    if (stored) {
        m.route = stored->shots;
        m.storedTolerance = RouteTolerance(position, stored->shots, settings);
        m.tolerance = m.storedTolerance;
    }
    if (o.levelRoll || o.search) m.levelRoll = LevelRollHoles(position);
    if (o.search && m.tolerance < o.goal) {
        if (o.near && stored) settings.nearAngle = stored->shots.front().angle;
        const RoutePart found = SearchRoute(position, settings);
        if (!found.shots.empty() &&
            (found.tolerance > m.tolerance ||
             (found.tolerance == m.tolerance && found.shots.size() < m.route.size()))) {
            m.tolerance = found.tolerance;
            m.route = found.shots;
        }
    }
    m.frames = FramesSimulated() - framesBefore;
    m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return m;
}

std::string Encode(const Measured& m) {
    std::ostringstream out;
    out << m.position << ' ' << m.tolerance << ' ' << m.storedTolerance << ' ' << m.levelRoll << ' '
        << m.frames << ' ' << m.seconds << ' ' << m.route.size();
    for (const Shot& s : m.route)
        out << ' ' << s.strength << ' ' << s.angle;
    return out.str();
}

bool Decode(const std::string& line, Measured& m) {
    std::istringstream in(line);
    size_t n = 0;
    in >> m.position >> m.tolerance >> m.storedTolerance >> m.levelRoll >> m.frames >> m.seconds >> n;
    m.route.resize(n);
    for (Shot& s : m.route)
        in >> s.strength >> s.angle;
    return !in.fail();
}

// The tolerance curve smoothed over the neighbouring courses (a centred moving average).
std::vector<double> Smoothed(const std::vector<Measured>& all, int half) {
    std::vector<double> out;
    for (size_t i = 0; i < all.size(); ++i) {
        double sum = 0;
        int n = 0;
        for (int d = -half; d <= half; ++d) {
            const long j = static_cast<long>(i) + d;
            if (j < 0 || j >= static_cast<long>(all.size())) continue;
            sum += std::max(0, all[static_cast<size_t>(j)].tolerance);
            ++n;
        }
        out.push_back(sum / n);
    }
    return out;
}

// A 3x5 pixel font for the axis numbers.
void Digit(qe::Image& img, int x, int y, char c, int size, std::uint32_t rgb) {
    static const std::uint16_t kGlyphs[10] = {
        0b111101101101111, 0b010110010010111, 0b111001111100111, 0b111001111001111, 0b101101111001001,
        0b111100111001111, 0b111100111101111, 0b111001010010010, 0b111101111101111, 0b111101111001111};
    if (c < '0' || c > '9') return;
    const std::uint16_t g = kGlyphs[c - '0'];
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 3; ++col)
            if (g & (1u << (14 - (row * 3 + col))))
                for (int yy = 0; yy < size; ++yy)
                    for (int xx = 0; xx < size; ++xx) {
                        const int px = x + col * size + xx, py = y + row * size + yy;
                        if (px < 0 || py < 0 || px >= img.width || py >= img.height) continue;
                        std::uint8_t* p = img.At(px, py);
                        p[0] = static_cast<std::uint8_t>(rgb >> 16),
                        p[1] = static_cast<std::uint8_t>(rgb >> 8), p[2] = static_cast<std::uint8_t>(rgb),
                        p[3] = 255;
                    }
}

void Number(qe::Image& img, int x, int y, int v, int size, std::uint32_t rgb) {
    const std::string s = std::to_string(v);
    for (size_t i = 0; i < s.size(); ++i)
        Digit(img, x + static_cast<int>(i) * 4 * size, y, s[i], size, rgb);
}

void Dot(qe::Image& img, int cx, int cy, int r, std::uint32_t rgb) {
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
            if (dx * dx + dy * dy > r * r) continue;
            const int x = cx + dx, y = cy + dy;
            if (x < 0 || y < 0 || x >= img.width || y >= img.height) continue;
            std::uint8_t* p = img.At(x, y);
            p[0] = static_cast<std::uint8_t>(rgb >> 16), p[1] = static_cast<std::uint8_t>(rgb >> 8),
            p[2] = static_cast<std::uint8_t>(rgb), p[3] = 255;
        }
}

// Tolerance (pixels, up) against course number (across): a dot per course, blue for one stroke,
// orange for two, red for three or more, the smoothed curve in black, the 2 and 8 pixel marks in
// grey, and a line between the packs.
bool Plot(const std::vector<Measured>& all, int maxPx, const std::string& path) {
    constexpr int kLeft = 60, kRight = 20, kTop = 20, kBottom = 50, kPerCourse = 6, kPerPx = 24;
    const int w = kLeft + kRight + kPerCourse * kCourseCount, h = kTop + kBottom + kPerPx * (maxPx + 1);
    qe::Image img;
    img.Resize(w, h);
    for (size_t i = 0; i < img.pixels.size(); i += 4)
        img.pixels[i] = img.pixels[i + 1] = img.pixels[i + 2] = img.pixels[i + 3] = 255;
    auto px = [&](double course) { return kLeft + static_cast<int>(course * kPerCourse) + kPerCourse / 2; };
    auto py = [&](double tol) { return kTop + static_cast<int>((maxPx + 0.5 - tol) * kPerPx); };
    for (int t = 0; t <= maxPx; t += 2) {
        const std::uint32_t grey = t == 2 || t == 8 ? 0x909090 : 0xE0E0E0;
        for (int x = kLeft; x < w - kRight; ++x)
            Dot(img, x, py(t), t == 2 || t == 8 ? 1 : 0, grey);
        Number(img, 10, py(t) - 5, t, 2, 0x404040);
    }
    for (int y = kTop; y < h - kBottom; ++y)
        Dot(img, px(99.5) - kPerCourse / 2, y, 0, 0x909090);
    for (int c = 0; c <= kCourseCount; c += 20)
        Number(img, px(c == 0 ? 0 : c - 1) - 6, h - kBottom + 12, c == 0 ? 1 : c, 2, 0x404040);
    const std::vector<double> smooth = Smoothed(all, 7);
    for (size_t i = 0; i + 1 < all.size(); ++i) {
        for (int s = 0; s <= 12; ++s) {
            const double f = s / 12.0;
            const double tol = smooth[i] * (1 - f) + smooth[i + 1] * f;
            Dot(img, px(all[i].position + f * (all[i + 1].position - all[i].position)), py(tol), 1, 0x000000);
        }
    }
    for (const Measured& m : all) {
        const std::uint32_t colour = m.route.size() <= 1   ? 0x1E6FD9
                                     : m.route.size() == 2 ? 0xF28C18
                                                           : 0xD62828;
        Dot(img, px(m.position), py(std::max(0, m.tolerance)), 3, m.tolerance < 0 ? 0x000000 : colour);
    }
    return SavePng(img, path);
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The rows of a table written by Table(), read back.
std::vector<Measured> LoadTable(const std::string& text) {
    std::vector<Measured> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> cells;
        std::istringstream row(line);
        for (std::string cell; std::getline(row, cell, '|');) {
            const size_t a = cell.find_first_not_of(' '), b = cell.find_last_not_of(' ');
            cells.push_back(a == std::string::npos ? "" : cell.substr(a, b - a + 1));
        }
        // "", course, position, strokes, tolerance, route, stored, level roll
        if (cells.size() < 8 || cells[2].empty() || !std::isdigit(static_cast<unsigned char>(cells[2][0])))
            continue;
        Measured m;
        m.position = std::atoi(cells[2].c_str());
        const std::string tol =
            cells[4].rfind("≥", 0) == 0 ? cells[4].substr(std::string("≥").size()) : cells[4];
        m.tolerance = tol == "none" ? -1 : std::atoi(tol.c_str());
        SolutionParse route = ParseSolutions("0: " + cells[5] + "\n");
        if (!route.byPosition.empty()) m.route = route.byPosition.begin()->second.shots;
        m.storedTolerance = std::atoi(cells[6].c_str());
        m.levelRoll = cells[7] == "yes";
        out.push_back(m);
    }
    return out;
}

std::string Table(const std::vector<Measured>& all, int maxPx) {
    std::ostringstream out;
    out << "| course | position | strokes | tolerance (px) | route | stored route (px) | level roll holes "
           "|\n";
    out << "|---:|---:|---:|---:|---|---:|:---:|\n";
    for (const Measured& m : all) {
        out << "| " << m.position + 1 << " | " << m.position << " | " << m.route.size() << " | ";
        if (m.tolerance < 0)
            out << "none";
        else
            out << (m.tolerance >= maxPx ? "≥" : "") << m.tolerance;
        out << " | " << FormatShots(m.route) << " | " << m.storedTolerance << " | "
            << (m.levelRoll ? "yes" : "") << " |\n";
    }
    return out.str();
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!ParseArgs(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: course_tolerance [--solutions FILE] [--search] [--search-strokes N] [--goal PX] "
                     "[--grid N] "
                     "[--layups N] [--near] [--trace] [--level-roll] [--max N] [--jobs N] [--table FILE] "
                     "[--plot FILE] [--store] [--load FILE] "
                     "[position | first-last ...]\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    SolutionParse parsed = ParseSolutions(ReadFile(o.solutionsPath));
    for (const std::string& e : parsed.errors)
        std::fprintf(stderr, "%s: %s\n", o.solutionsPath.c_str(), e.c_str());

    std::vector<Measured> all;
    if (!o.load.empty()) {
        for (const Measured& m : LoadTable(ReadFile(o.load)))
            if (std::find(o.positions.begin(), o.positions.end(), m.position) == o.positions.end())
                all.push_back(m);
        std::fprintf(stderr, "%zu courses taken from %s\n", all.size(), o.load.c_str());
    }
    const int total = static_cast<int>(o.positions.size());
    int measured = 0;
    RunInWorkers(
        total, o.jobs,
        [&](int i) {
            const int p = o.positions[static_cast<size_t>(i)];
            auto it = parsed.byPosition.find(p);
            return Encode(Work(p, it == parsed.byPosition.end() ? nullptr : &it->second, o));
        },
        [&](const std::string& line) {
            Measured m;
            if (!Decode(line, m)) {
                std::fprintf(stderr, "unreadable worker report: %s\n", line.c_str());
                return;
            }
            all.push_back(m);
            std::fprintf(stderr, "[%d/%d] %d: %d px with %s (stored %d px)%s (%.0f s)\n", ++measured, total,
                         m.position, m.tolerance, FormatShots(m.route).c_str(), m.storedTolerance,
                         m.levelRoll ? ", a level roll holes" : "", m.seconds);
        });
    std::sort(all.begin(), all.end(),
              [](const Measured& a, const Measured& b) { return a.position < b.position; });

    long frames = 0;
    int levelRolls = 0, below2 = 0;
    for (const Measured& m : all) {
        frames += m.frames;
        levelRolls += m.levelRoll;
        below2 += m.tolerance < 2 || m.route.size() > 3;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%zu courses in %.0f s, %ld frames simulated\n", all.size(), seconds, frames);
    std::printf("below 2 px within 3 strokes: %d\nholed by a level roll:", below2);
    for (const Measured& m : all)
        if (m.levelRoll) std::printf(" %d", m.position);
    std::printf(" (%d)\n", levelRolls);
    if (!o.table.empty()) {
        std::ofstream out(o.table, std::ios::binary | std::ios::trunc);
        out << Table(all, o.maxPx);
        if (!out) std::fprintf(stderr, "could not write %s\n", o.table.c_str());
    }
    if (!o.plot.empty() && !Plot(all, o.maxPx, o.plot))
        std::fprintf(stderr, "could not write %s\n", o.plot.c_str());
    if (o.store) {
        std::map<int, CourseSolution> solutions = parsed.byPosition;
        // The stored routes are replayed on the shot screen, and a player's screen may be another:
        // a route goes in only if it holes on the shot screen and on the solver's other screens.
        int stored = 0;
        for (const Measured& m : all) {
            if (m.tolerance <= m.storedTolerance || m.route.empty()) continue;
            const bool holes = std::all_of(kStoreScreens.begin(), kStoreScreens.end(), [&](auto screen) {
                const SequenceResult r = PlaySequence(m.position, m.route, screen.first, screen.second);
                return r.holed && r.shotsPlayed == static_cast<int>(m.route.size());
            });
            if (holes) {
                solutions[m.position] = {m.position, m.route};
                ++stored;
            } else {
                std::fprintf(stderr, "%d: %s not stored: it misses on one of the screens\n", m.position,
                             FormatShots(m.route).c_str());
            }
        }
        std::printf("stored %d more tolerant routes\n", stored);
        std::ofstream out(o.solutionsPath, std::ios::binary | std::ios::trunc);
        out << FormatSolutions(solutions);
    }
    return 0;
}
