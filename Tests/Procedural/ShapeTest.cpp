/*
 * Checks the signed distances that shapes are built on: negative inside, positive outside, with
 * the size giving the distance to the outline. Primitives and combinators build a shape, which is
 * then queried through DistanceAt, Bounds and IsEmpty. Expected values come from hand-worked
 * points, a densely sampled ellipse or a scan over a grid. Coordinates run with y downwards, which
 * decides what clockwise and up mean here. The tests share no state and can run in any order.
 */
#include "Engine/Render/Procedural/Shape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace qe::Procedural {
namespace {

struct DistanceCase {
    std::string name;
    Shape shape;
    Vector2 point;
    float expected;
};

TEST(ShapeTest, SignedDistancesOfPrimitivesAndCombinations) {
    // With y pointing down this order runs clockwise on screen. The reversed list below describes
    // the same square, and both must give -2 at (2, 5), since the sign may not depend on the
    // winding.
    const std::vector<Vector2> squareCw{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const std::vector<Vector2> squareCcw{{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    // An L: the square without its upper right quarter.
    const std::vector<Vector2> ell{{0, 0}, {5, 0}, {5, 5}, {10, 5}, {10, 10}, {0, 10}};
    // Widths are full widths, so half is taken off the distance to the centre line: the segment
    // side is 4 - 1 = 3, and its cap is the 5 from (13, 4) to (10, 0), less 1. Subtract at (0, 1)
    // gives the larger of -9 and 3. Scaling by 10 puts the circle at (10, 10) with radius 10, so
    // (10, 30) is 20 - 10 = 10 away.
    const std::vector<DistanceCase> cases{
        {"circle centre", Circle({5, 5}, 3), {5, 5}, -3},
        {"circle outside", Circle({5, 5}, 3), {5, 10}, 2},
        {"ellipse on its long axis", Ellipse({0, 0}, {6, 2}), {8, 0}, 2},
        {"ellipse on its short axis", Ellipse({0, 0}, {6, 2}), {0, -1}, -1},
        {"rect inside", RoundedRect({0, 0, 10, 4}, 0), {5, 1}, -1},
        {"rect beside", RoundedRect({0, 0, 10, 4}, 0), {13, 2}, 3},
        {"rounded corner", RoundedRect({0, 0, 10, 10}, 2), {-1, -1}, std::sqrt(18.0f) - 2},
        {"polygon clockwise inside", Polygon(squareCw), {2, 5}, -2},
        {"polygon counter-clockwise inside", Polygon(squareCcw), {2, 5}, -2},
        {"polygon outside corner", Polygon(squareCw), {13, 14}, 5},
        {"concave polygon, in the notch", Polygon(ell), {8, 3.5f}, 1.5f},
        {"concave polygon, in the foot", Polygon(ell), {8, 8}, -2},
        {"segment side", Segment({0, 0}, {10, 0}, 2), {5, 4}, 3},
        {"segment round cap", Segment({0, 0}, {10, 0}, 2), {13, 4}, 4},
        {"open polyline has no closing edge", Polyline({{0, 0}, {10, 0}, {10, 10}}, 2), {5, 5}, 4},
        {"closed polyline", Polyline({{0, 0}, {10, 0}, {10, 10}}, 2, true), {5, 5}, -1},
        {"arc within its sweep", Arc({0, 0}, 10, 0, 90, 2), {8.48528f, 8.48528f}, 1},
        {"arc beyond its sweep goes to the end", Arc({0, 0}, 10, 0, 90, 2), {0, -10}, std::sqrt(200.0f) - 1},
        {"arc with negative sweep", Arc({0, 0}, 10, 90, -90, 2), {7.07107f, 7.07107f}, -1},
        {"ring", Ring({0, 0}, 10, 2), {0, 0}, 9},
        {"union takes the nearer", Union(Circle({0, 0}, 1), Circle({10, 0}, 1)), {8, 0}, 1},
        {"subtract makes a hole", Subtract(Circle({0, 0}, 10), Circle({0, 0}, 4)), {0, 1}, 3},
        {"intersect", Intersect(Circle({0, 0}, 5), Circle({6, 0}, 5)), {3, 0}, -2},
        {"inflate", Inflate(Circle({0, 0}, 5), 2), {8, 0}, 1},
        {"outline", Outline(Circle({0, 0}, 5), 2), {0, 0}, 4},
        {"translate", Translate(Circle({0, 0}, 1), {5, 5}), {5, 5}, -1},
        {"scale keeps distances in pixels", Scale(Circle({1, 1}, 1), 10), {10, 30}, 10},
        {"rotate clockwise about a pivot", Rotate(Segment({0, 0}, {10, 0}, 2), 90, {0, 0}), {0, 10}, -1},
    };
    for (const DistanceCase& c : cases) {
        EXPECT_NEAR(c.shape.DistanceAt(c.point), c.expected, 1e-3f) << c.name;
    }
}

// Filling trusts distances to change by at most one per pixel, so the ellipse's must be near exact
// everywhere, not only close to the outline.
TEST(ShapeTest, EllipseDistanceMatchesADenseOutline) {
    for (Vector2 radii : {Vector2{6, 2}, Vector2{2, 9}, Vector2{5, 5}, Vector2{40, 3}}) {
        const Shape e = Ellipse({0, 0}, radii);
        std::vector<Vector2> outline;
        // On the largest radius, 40, neighbouring samples are at most about 40 * 6.283 / 6000 =
        // 0.042 apart. The nearest sample is then within about 0.021 of the true closest point,
        // which fits the 0.03 tolerance below; far fewer samples would not.
        for (int i = 0; i < 6000; ++i) {
            const float t = 6.2831853f * static_cast<float>(i) / 6000;
            outline.push_back({radii.x * std::cos(t), radii.y * std::sin(t)});
        }
        for (float y = -12; y <= 12; y += 1.7f) {
            for (float x = -45; x <= 45; x += 3.1f) {
                float best = 1e9f;
                for (const Vector2& o : outline)
                    best = std::min(best, Length(Vector2{x, y} - o));
                // The sampled distance has no sign, so the ellipse equation supplies it: below 1
                // is inside.
                const bool inside = (x / radii.x) * (x / radii.x) + (y / radii.y) * (y / radii.y) < 1;
                ASSERT_NEAR(e.DistanceAt({x, y}), inside ? -best : best, 0.03f)
                    << radii.x << "x" << radii.y << " at " << x << "," << y;
            }
        }
    }
}

TEST(ShapeTest, StarAlternatesOuterAndInnerTipsStartingUp) {
    const std::vector<Vector2> p = StarPoints({0, 0}, 5, 10, 0.5f);
    ASSERT_EQ(p.size(), 10u);
    EXPECT_NEAR(p[0].x, 0, 1e-4f);
    EXPECT_NEAR(p[0].y, -10, 1e-4f);  // up on screen
    for (size_t i = 0; i < p.size(); ++i) {
        EXPECT_NEAR(Length(p[i]), i % 2 == 0 ? 10.0f : 5.0f, 1e-4f) << i;
    }
    // The inner corners are the outline's nearest points to the centre, 5 away, so about -5 is
    // expected and -4 leaves slack.
    EXPECT_LT(Star({0, 0}, 5, 10, 0.5f).DistanceAt({0, 0}), -4.0f);
}

// Whatever a shape is built from, every point inside it must lie within its bounds: drawing clips to
// them, so a bound that is too small cuts pieces off a picture.
TEST(ShapeTest, BoundsContainEveryInsidePoint) {
    // The arc runs from 200 to 450 degrees and so passes its topmost and rightmost points between
    // its ends; bounds taken from the end points alone would fail.
    const std::vector<Shape> shapes{
        Arc({20, 20}, 12, 200, 250, 3),
        Rotate(RoundedRect({10, 14, 30, 18}, 1), 30, {20, 20}),
        Scale(Polygon({{2, 2}, {8, 3}, {5, 9}}), 3.5f, {1, 1}),
        Inflate(Star({20, 20}, 5, 12, 0.4f), 2),
        Outline(Ellipse({20, 20}, {14, 6}), 3),
        Translate(Union(Circle({5, 5}, 4), Segment({5, 5}, {30, 12}, 3)), {3, 6}),
        Polyline({{4, 30}, {20, 4}, {36, 30}}, 5, true),
    };
    for (size_t i = 0; i < shapes.size(); ++i) {
        const Box& b = shapes[i].Bounds();
        for (float y = -10; y < 60; y += 0.25f) {
            for (float x = -10; x < 60; x += 0.25f) {
                // Only points inside or on the outline count, so bounds larger than needed still
                // pass.
                if (shapes[i].DistanceAt({x, y}) > 0) continue;
                ASSERT_TRUE(x >= b.minX - 1e-3f && x <= b.maxX + 1e-3f && y >= b.minY - 1e-3f &&
                            y <= b.maxY + 1e-3f)
                    << "shape " << i << " at " << x << "," << y;
            }
        }
    }
}

TEST(ShapeTest, InvalidArgumentsGiveTheEmptyShape) {
    // A NaN coordinate can slip through ordinary range checks because comparisons with it are
    // false, so it gets a row of its own.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<std::pair<std::string, Shape>> cases{
        {"circle of radius 0", Circle({0, 0}, 0)},
        {"circle with a NaN centre", Circle({nan, 0}, 3)},
        {"polygon of two points", Polygon({{0, 0}, {5, 5}})},
        {"polygon of repeated points", Polygon({{1, 1}, {1, 1}, {1, 1}, {1, 1}})},
        {"polyline of width 0", Polyline({{0, 0}, {5, 5}}, 0)},
        {"ellipse with a negative radius", Ellipse({0, 0}, {-2, 3})},
        {"scale by 0", Scale(Circle({0, 0}, 3), 0)},
        {"intersection of disjoint shapes", Intersect(Circle({0, 0}, 1), Circle({10, 0}, 1))},
        {"union of nothing", Union(std::vector<Shape>{})},
    };
    for (const auto& [name, shape] : cases) {
        EXPECT_TRUE(shape.IsEmpty()) << name;
        EXPECT_GT(shape.DistanceAt({0, 0}), 1e6f) << name;
    }
}

TEST(ShapeTest, RepeatedPolygonPointsDoNotPoisonDistances) {
    // The corner (10, 0) comes twice and the last point repeats the first, which gives edges of
    // zero length. Projecting a point onto such an edge divides by its squared length, so using
    // one unguarded could turn the result into NaN.
    const Shape s = Polygon({{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    ASSERT_FALSE(s.IsEmpty());
    EXPECT_NEAR(s.DistanceAt({5, 5}), -5, 1e-4f);
    EXPECT_NEAR(s.DistanceAt({10, -3}), 3, 1e-4f);
}

}  // namespace
}  // namespace qe::Procedural
