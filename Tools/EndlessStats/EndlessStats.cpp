// endless_stats: builds many random endless courses headless from one seed and reports how many
// outlines are simple and completely filled, the ranges the tee and the cup came out in, and every
// outline that is not sound.
//
//   endless_stats [--courses N] [--seed S] [--show K]
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "Assets/Scripts/ScriptsMain/PlatformController.h"
#include "Driver/CoursePlay/GroundScene.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/Scene.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/MeshRenderer.h"

namespace {

using qarvel::PlatformController;

// Orientation in double precision: a difference of two floats of this size is exact in double, so
// only the product can round, far below any gap a course has.
double Cross(qe::Vector2 o, qe::Vector2 a, qe::Vector2 b) {
    const double ax = double(a.x) - o.x, ay = double(a.y) - o.y;
    const double bx = double(b.x) - o.x, by = double(b.y) - o.y;
    // Positive when o, a, b turn counterclockwise, zero when they lie on one line: (0,0), (1,0),
    // (0,1) gives 1.
    return ax * by - ay * bx;
}

// Callers multiply these signs rather than the raw values, so a product of two tiny numbers cannot
// underflow to zero.
int Sign(double v) {
    return (v > 0) - (v < 0);
}

// Only a bounding box test: it means "on the segment" just for a p already known to lie on the
// line through a and b, which SegmentsTouch establishes with a zero sign first.
bool OnSegment(qe::Vector2 p, qe::Vector2 a, qe::Vector2 b) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

bool SegmentsTouch(qe::Vector2 a, qe::Vector2 b, qe::Vector2 c, qe::Vector2 d) {
    const int d1 = Sign(Cross(c, d, a)), d2 = Sign(Cross(c, d, b));
    const int d3 = Sign(Cross(a, b, c)), d4 = Sign(Cross(a, b, d));
    // A proper crossing: each segment's ends lie strictly on opposite sides of the other. For
    // (0,0)-(2,2) against (0,2)-(2,0) the signs are -1, 1 and 1, -1, so both products are
    // negative.
    if (d1 * d2 < 0 && d3 * d4 < 0) {
        return true;
    }
    // What remains is contact at an end or an overlap along one line; either way some end has sign
    // zero and lies within the other segment's box.
    return (d1 == 0 && OnSegment(a, c, d)) || (d2 == 0 && OnSegment(b, c, d)) ||
           (d3 == 0 && OnSegment(c, a, b)) || (d4 == 0 && OnSegment(d, a, b));
}

// Why a closed outline is not simple, or an empty text when it is.
std::string SimpleProblem(const std::vector<qe::Vector2>& v) {
    const size_t n = v.size();
    // Zero-length edges are ruled out first, because with one the fold-back test below would get a
    // zero vector and could not tell a direction.
    for (size_t i = 0; i < n; ++i) {
        if (v[i] == v[(i + 1) % n]) {
            return "point " + std::to_string(i) + " repeats the next one";
        }
    }
    for (size_t i = 0; i < n; ++i) {
        const qe::Vector2 a = v[i], b = v[(i + 1) % n];
        for (size_t k = i + 1; k < n; ++k) {
            const qe::Vector2 c = v[k], d = v[(k + 1) % n];
            // The outline is closed, so the last edge ends where edge 0 starts. With four points,
            // edge 0 neighbours edges 1 and 3, and only edge 2 gets the full touch test against
            // it.
            const bool nextTo = k == i + 1 || (i == 0 && k == n - 1);
            bool bad;
            if (nextTo) {
                // Neighbours share one end; they must not fold back over each other.
                const qe::Vector2 shared = k == i + 1 ? b : a, p = k == i + 1 ? a : b, q = k == i + 1 ? d : c;
                // A zero cross product puts all three points on one line, and a positive dot
                // product puts p and q on the same side of the shared point. With shared (1,0) and
                // p (0,0), q (0.5,0) gives 0.5 and is bad, while q (2,0) gives -1, a straight run
                // that is allowed.
                bad =
                    Cross(shared, p, q) == 0 && (double(p.x) - shared.x) * (double(q.x) - shared.x) +
                                                        (double(p.y) - shared.y) * (double(q.y) - shared.y) >
                                                    0;
            } else {
                bad = SegmentsTouch(a, b, c, d);
            }
            if (bad) {
                return "edge " + std::to_string(i) + " meets edge " + std::to_string(k);
            }
        }
    }
    return {};
}

// Starts inverted, so the first value added sets both ends.
struct Range {
    float lo = 1e9f, hi = -1e9f;
    void Add(float v) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
};

void PrintOutline(const std::vector<qe::Vector2>& v) {
    for (const qe::Vector2& p : v) {
        // Nine significant digits are enough to recover the exact float, so a printed outline can
        // be reproduced.
        std::printf(" (%.9g, %.9g)", double(p.x), double(p.y));
    }
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    long courses = 10000;
    unsigned long seed = 1;
    long show = 5;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--courses" && hasValue) {
            courses = std::strtol(argv[++i], nullptr, 10);
        } else if (a == "--seed" && hasValue) {
            seed = std::strtoul(argv[++i], nullptr, 10);
        } else if (a == "--show" && hasValue) {
            show = std::strtol(argv[++i], nullptr, 10);
        } else {
            std::fprintf(stderr, "usage: endless_stats [--courses N] [--seed S] [--show K]\n");
            return 2;
        }
    }
    if (courses <= 0) {
        std::fprintf(stderr, "endless_stats: --courses takes a positive number\n");
        return 2;
    }

    qe::Engine engine;
    // Seeded once, before the scene loads; the loop below never reseeds, so a course is identified
    // by the seed together with its index.
    engine.random.Seed(static_cast<std::uint32_t>(seed));
    engine.scenes.Register(qarvel::kGroundSceneName, qarvel::BuildGroundScene);
    engine.scenes.LoadSceneNow(qarvel::kGroundSceneName);
    PlatformController* platform = engine.scenes.ActiveScene()->FindObjectOfType<PlatformController>();
    // Random courses only: the table courses are checked by course_check.
    platform->someOriginalLevelsCounterMax = INT_MAX;

    long simple = 0, filled = 0, sound = 0;
    long cupAtBottom = 0, cupAtTop = 0;  // the cup's raw height was often clamped to the band
    Range teeX, teeY, holeX, holeY, rise;
    std::map<size_t, long> pointCounts;
    float smallestGap = 1e9f;  // between neighbouring x values outside the cup walls
    long shown = 0;
    for (long c = 0; c < courses; ++c) {
        platform->GenerateRandomPlatform();
        const std::vector<qe::Vector2>& v = platform->vertices2D;
        const qe::Vector3 tee = platform->golfBallPivotPoint->transform().Position();
        const qe::Vector3 hole = platform->ballInTheHoleChecker->transform().Position();
        teeX.Add(tee.x);
        teeY.Add(tee.y);
        holeX.Add(hole.x);
        holeY.Add(hole.y);
        rise.Add(hole.y - tee.y);
        cupAtBottom += hole.y == platform->minYPos;
        cupAtTop += hole.y == PlatformController::RoundToTenth(platform->maxYPos);
        ++pointCounts[v.size()];
        // Leaves out the first two points and the last: with ten points the pairs run from (2, 3)
        // to (7, 8). Adding to i instead of subtracting from the size keeps a short outline from
        // wrapping the unsigned bound.
        for (size_t i = 2; i + 2 < v.size(); ++i) {
            if (v[i + 1].x != v[i].x) {
                // Vertical steps are skipped, but the difference keeps its sign, so a surface that
                // runs backwards shows up as a negative smallest step.
                smallestGap = std::min(smallestGap, v[i + 1].x - v[i].x);
            }
        }

        const std::string problem = SimpleProblem(v);
        const bool isSimple = problem.empty();
        // A simple polygon of n points splits into n - 2 triangles of three indices each, so ten
        // points need 24 indices. Only the count is compared, not where the triangles lie. The
        // size check comes first because the subtraction is unsigned.
        const bool isFilled = v.size() >= 3 && platform->mesh->triangles.size() == 3 * (v.size() - 2);
        simple += isSimple;
        filled += isFilled;
        sound += isSimple && isFilled;
        // The limit applies to printing only; unsound courses past it still count in the totals.
        if ((!isSimple || !isFilled) && shown < show) {
            ++shown;
            std::printf("course %ld: %s; %zu of %zu triangles\n ", c, isSimple ? "simple" : problem.c_str(),
                        platform->mesh->triangles.size() / 3, v.size() - 2);
            PrintOutline(v);
        }
    }

    const double total = static_cast<double>(courses);
    std::printf("random courses: %ld (seed %lu)\n", courses, seed);
    std::printf("simple outlines:          %ld (%.2f%%)\n", simple, 100.0 * simple / total);
    std::printf("completely filled:        %ld (%.2f%%)\n", filled, 100.0 * filled / total);
    std::printf("simple and filled:        %ld (%.2f%%)\n", sound, 100.0 * sound / total);
    std::printf("tee x:  %.1f .. %.1f   tee y:  %.1f .. %.1f\n", double(teeX.lo), double(teeX.hi),
                double(teeY.lo), double(teeY.hi));
    std::printf("cup x:  %.1f .. %.1f   cup y:  %.1f .. %.1f\n", double(holeX.lo), double(holeX.hi),
                double(holeY.lo), double(holeY.hi));
    std::printf("cup y - tee y: %.1f .. %.1f\n", double(rise.lo), double(rise.hi));
    std::printf("cup at the bottom of the band: %.2f%%, at the top: %.2f%%\n", 100.0 * cupAtBottom / total,
                100.0 * cupAtTop / total);
    std::printf("smallest x step between surface points: %.9g\n", double(smallestGap));
    std::printf("outline points:");
    for (const auto& [points, count] : pointCounts) {
        std::printf(" %zu:%ld", points, count);
    }
    std::printf("\n");
    // Exit status 0 requires every course to be both simple and filled, so a script can use the
    // run as a check; bad arguments give 2 instead.
    return sound == courses ? 0 : 1;
}
