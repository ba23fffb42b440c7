/*
 * Checks the index lists the triangulator returns, three indices to a triangle. A complete fill
 * comes out clockwise whichever way the outline runs, while an outline it can't finish yields the
 * triangles found so far, still counter-clockwise. Exact index lists pin down the order for small
 * shapes, and signed areas check the winding.
 */
#include "Assets/Scripts/ScriptsGlobal/Triangulator.h"

#include <gtest/gtest.h>

#include <vector>

namespace qarvel {
namespace {

using Points = std::vector<qe::Vector2>;

// Positive for counter-clockwise, negative for clockwise, zero for points on one line: (0,0),
// (1,0), (1,1) gives 0.5.
float SignedArea(const Points& p, int a, int b, int c) {
    const qe::Vector2 A = p[static_cast<size_t>(a)], B = p[static_cast<size_t>(b)],
                      C = p[static_cast<size_t>(c)];
    return 0.5f * ((B.x - A.x) * (C.y - A.y) - (B.y - A.y) * (C.x - A.x));
}

TEST(Triangulator, SquaresGiveFixedIndicesAndClockwiseTriangles) {
    struct Case {
        const char* name;
        Points points;
        std::vector<int> indices;
    };
    // The second square is the first with its points reversed, so index i becomes 3 - i and both
    // lists name the same corners in the same order.
    const Case cases[] = {
        {"counter-clockwise", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {3, 2, 1, 1, 0, 3}},
        {"clockwise", {{0, 1}, {1, 1}, {1, 0}, {0, 0}}, {0, 1, 2, 2, 3, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<int> got = Triangulator(c.points).Triangulate();
        EXPECT_EQ(got, c.indices);
        for (size_t i = 0; i + 2 < got.size(); i += 3)
            EXPECT_LT(SignedArea(c.points, got[i], got[i + 1], got[i + 2]), 0.0f) << "triangle " << i / 3;
    }
}

TEST(Triangulator, FewerThanThreePointsGiveNoTriangles) {
    for (const Points& p : {Points{}, Points{{1, 2}}, Points{{0, 0}, {1, 1}}})
        EXPECT_TRUE(Triangulator(p).Triangulate().empty()) << p.size() << " points";
}

TEST(Triangulator, CollinearRunsAreNeverEarTipsButDoNotStopTheFill) {
    // A ground block with the frame's collinear run along its top: (-15,0) (-14,0) (-7,0) (-2,0).
    const Points p{{-15, -7}, {-15, 0}, {-14, 0}, {-7, 0}, {-2, 0}, {15, 0}, {15, -7}};
    const std::vector<int> got = Triangulator(p).Triangulate();
    // Seven points need 7 - 2 = 5 triangles, so the points along the straight top must all be
    // used.
    ASSERT_EQ(got.size(), 3u * 5u);
    // A triangle with its three corners on the top line would have area 0 and fail the strict
    // comparison.
    for (size_t i = 0; i < got.size(); i += 3)
        EXPECT_LT(SignedArea(p, got[i], got[i + 1], got[i + 2]), 0.0f)
            << "triangle " << i / 3 << " is degenerate";
}

TEST(Triangulator, GivesUpOnCrossingOrDegenerateOutlinesWithTheTrianglesFoundSoFar) {
    struct Case {
        const char* name;
        Points points;
        std::vector<int> indices;  // in the order found, not reversed
    };
    const Case cases[] = {
        // The edge (4,4)-(1,0) crosses (0,3)-(4,3): one ear is found, then no more.
        {"self-crossing", {{0, 4}, {0, 3}, {4, 3}, {4, 4}, {1, 0}}, {0, 4, 3}},
        {"all on one line", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, {}},
        {"one point repeated", {{2, 2}, {2, 2}, {2, 2}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<int> got = Triangulator(c.points).Triangulate();
        EXPECT_EQ(got, c.indices);
        for (size_t i = 0; i + 2 < got.size(); i += 3)
            EXPECT_GT(SignedArea(c.points, got[i], got[i + 1], got[i + 2]), 0.0f)
                << "unreversed triangles run CCW";
    }
}

TEST(Triangulator, KeepsItsOwnCopyOfThePoints) {
    Points p{{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    Triangulator tr(p);
    // Had the triangulator kept a reference, it would now see two equal points and return no
    // triangles.
    p.assign(2, {9, 9});
    EXPECT_EQ(tr.Triangulate(), (std::vector<int>{0, 1, 2, 2, 3, 0}));
}

}  // namespace
}  // namespace qarvel
