// The tolerant route search's bookkeeping: which rest points count as one spot, which grid
// neighbours ended alike, where the middle of a holing patch is, which route is better, and routes
// as the copies of the game report them.
#include "Tools/CourseSolver/RouteBook.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace qarvel {
namespace {

TEST(RouteBook, SlipsGoRoundTheCircleAtTheirRadius) {
    for (int r = 1; r <= 3; ++r)
        for (int d = 0; d < kSlipDirections; ++d)
            EXPECT_NEAR(SlipAt(r, d).Magnitude(), r, 1e-5f) << r << " px, direction " << d;
    EXPECT_NEAR(SlipAt(2, 0).x, 2, 1e-5f);
    EXPECT_NEAR(SlipAt(2, kSlipDirections / 4).y, 2, 1e-5f);  // a quarter round: straight up
    EXPECT_NEAR(SlipAt(2, kSlipDirections / 2).x, -2, 1e-5f);
}

TEST(RouteBook, GroupsRestPointsByTheFirstPointOfEachSpot) {
    struct Case {
        const char* name;
        std::vector<qe::Vector2> points;
        float radius;
        std::vector<int> groups;
    };
    const Case cases[] = {
        {"none", {}, 0.05f, {}},
        {"one hollow", {{1, 0}, {1.01f, 0}, {0.99f, 0.01f}}, 0.05f, {0, 0, 0}},
        {"two hollows, interleaved", {{1, 0}, {3, 0}, {1.02f, 0}, {3.03f, 0}}, 0.05f, {0, 1, 0, 1}},
        {"exactly at the radius joins", {{0, 0}, {0, 0.5f}}, 0.5f, {0, 0}},
        // A chain along a flat is not one spot: each point is measured against the spot's first.
        {"a chain along a flat", {{0, 0}, {0.04f, 0}, {0.08f, 0}, {0.12f, 0}}, 0.05f, {0, 0, 1, 1}},
        {"far apart", {{-5, 1}, {5, 1}, {0, -2}}, 0.05f, {0, 1, 2}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GroupRests(c.points, c.radius), c.groups) << c.name;
}

// A 3 x 3 grid: `ends` row by row ('h' holed, digits: rested in that group, 'r' reset).
ShotGrid Grid3(const char* ends) {
    ShotGrid g;
    g.angles = g.strengths = 3;
    for (int i = 0; i < 9; ++i) {
        GridCell c;
        c.shot = {10 * (i % 3 + 1), 5 * (i / 3)};
        const char e = ends[i];
        c.end = e == 'h' ? ShotEnd::Holed : e == 'r' ? ShotEnd::Reset : ShotEnd::Rested;
        if (e >= '0' && e <= '9') c.group = e - '0';
        g.cells.push_back(c);
    }
    return g;
}

TEST(RouteBook, CountsTheNeighboursThatEndedAlike) {
    struct Case {
        const char* ends;
        int a, s;
        int alike;
    };
    const Case cases[] = {
        {"hhhhhhhhh", 1, 1, 8},  // the middle of a holing patch
        {"hh0hh0000", 1, 1, 3},  // holed neighbours count, rested ones do not
        {"000010000", 1, 1, 0},  // alone in its spot
        {"000000000", 1, 1, 8},  // a hollow every shot rests in
        {"001001001", 1, 1, 5},  // another spot's rests do not count
        {"000000000", 0, 0, 3},  // a corner has three neighbours
        {"0000r0000", 1, 1, 0},  // a reset is like nothing
        {"r0000000r", 1, 1, 6},  // resets around do not count
    };
    for (const Case& c : cases)
        EXPECT_EQ(AlikeNeighbours(Grid3(c.ends), c.a, c.s), c.alike) << c.ends << " at " << c.a << "," << c.s;
}

TEST(RouteBook, FindsTheMiddleOfAHolingPatch) {
    const Shot centre{50, 30};
    constexpr int kWindow = 3;
    auto window = [&](auto holes) {
        std::vector<std::pair<Shot, bool>> tried;
        for (int da = -kWindow; da <= kWindow; ++da)
            for (int ds = -kWindow; ds <= kWindow; ++ds)
                tried.push_back({{centre.strength + ds, centre.angle + da}, holes(ds, da)});
        return tried;
    };
    // Holes from 46 to 51 at angles 29 to 31: the middle is 48 or 49 labels at 30 degrees.
    const PatchMiddle m =
        MiddleOfPatch(window([](int ds, int da) { return ds >= -4 && ds <= 1 && da >= -1 && da <= 1; }),
                      centre, kWindow, 1600);
    EXPECT_EQ(m.shot.angle, 30);
    EXPECT_TRUE(m.shot.strength == 48 || m.shot.strength == 49) << m.shot.strength;
    // Three labels to the nearest miss in strength (45 or 52), nearer than two degrees to 32 or 28.
    EXPECT_NEAR(m.room, FingerDistance({48, 30}, {45, 30}, 1600), 1e-4);

    // Everything holes: the window's edge is what is known, so the room ends there (the nearer edge
    // in strength, as a label is the smaller step on the screen here).
    const PatchMiddle all = MiddleOfPatch(window([](int, int) { return true; }), centre, kWindow, 1600);
    EXPECT_EQ(all.shot.strength, centre.strength);
    EXPECT_NEAR(all.room, FingerDistance(all.shot, {centre.strength + kWindow + 1, all.shot.angle}, 1600),
                1e-4);

    EXPECT_LT(MiddleOfPatch(window([](int, int) { return false; }), centre, kWindow, 1600).room, 0);
}

TEST(RouteBook, PrefersTheMoreTolerantThenTheShorterRoute) {
    const RoutePart one{{{50, 30}}, 2}, two{{{50, 30}, {20, 0}}, 2}, better{{{50, 30}, {20, 0}}, 3},
        none{{}, -1};
    EXPECT_TRUE(MoreTolerant(better, one));
    EXPECT_TRUE(MoreTolerant(one, two));
    EXPECT_FALSE(MoreTolerant(two, one));
    EXPECT_FALSE(MoreTolerant(one, one));
    EXPECT_TRUE(MoreTolerant(one, none));
}

TEST(RouteBook, RoutesSurviveTheTripAsALine) {
    const std::vector<RoutePart> parts{{{{96, 54}, {24, 102}}, 4}, {{{1, 359}}, 0}, {{}, -1}};
    std::vector<RoutePart> back;
    ASSERT_TRUE(DecodeParts(EncodeParts(parts), back));
    EXPECT_EQ(back, parts);
    ASSERT_TRUE(DecodeParts(EncodeParts({}), back));
    EXPECT_TRUE(back.empty());

    const std::string good = EncodeParts(parts);
    for (const std::string& bad : {std::string(""), std::string("x"), good.substr(0, good.size() - 2),
                                   good + " 7", std::string("1 2 3 50")}) {
        back = parts;
        EXPECT_FALSE(DecodeParts(bad, back)) << bad;
        EXPECT_EQ(back, parts) << "a bad line leaves the parts as they were";
    }
}

}  // namespace
}  // namespace qarvel
