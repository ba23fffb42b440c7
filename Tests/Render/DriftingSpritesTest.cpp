// Falling weather: where the copies are follows from the seed and the game time alone, and the
// skyline of what stands in front says where they stop.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Engine/Render/DriftingSprites.h"
#include "Engine/Render/Skyline.h"

using namespace qe;

namespace {

TEST(SkylineTest, TheHighestPointOfTheLineOverAStretch) {
    struct Case {
        const char* what;
        std::vector<Vector2> line;
        float x0, x1, top;
    };
    const std::vector<Vector2> step = {{-5, 0}, {0, 0}, {0, 2}, {5, 2}};
    const Case cases[] = {
        {"a flat", {{-5, 0}, {5, 0}}, -1, 1, 0},
        {"below the step", step, -1, -0.5f, 0},
        {"on the step", step, 0.5f, 1, 2},
        {"across the wall", step, -0.2f, 0.2f, 2},
        // A slope is kept at the high end of each bin: copies stop a hair early, never late.
        {"on a slope", {{0, 0}, {10, 10}}, 2.5f, 2.5f, 3},
        // An overhang hides what is under it.
        {"under an overhang", {{-5, 0}, {5, 0}, {5, 3}, {-2, 3}}, 0, 0, 3},
        {"beside the line", {{-5, 0}, {-3, 0}}, 2, 3, Skyline::kNone},
        {"outside the range", {{-50, 0}, {50, 0}}, 20, 21, Skyline::kNone},
        {"no line", {}, 0, 1, Skyline::kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Skyline skyline(c.line, -10, 10, 1);
        EXPECT_FLOAT_EQ(skyline.Top(c.x0, c.x1), c.top);
        EXPECT_FLOAT_EQ(skyline.Top(c.x1, c.x0), c.top);
    }
}

void MakeRain(DriftingSprites& rain, std::uint32_t seed) {
    rain.count = 50;
    rain.seed = seed;
    rain.area = {10, 8};
    rain.velocity = {0, -4};
}

TEST(DriftingSpritesTest, TheSeedAndTheGameTimeAloneSayWhereEveryCopyIs) {
    const Vector3 at{1, 2, 0};
    DriftingSprites rain, otherRain;
    MakeRain(rain, 7);
    MakeRain(otherRain, 8);
    const auto now = rain.Layout(at, 12.25);
    ASSERT_EQ(now.size(), 50u);
    for (const auto& c : now) {
        EXPECT_GE(c.center.x, -4.0f);
        EXPECT_LE(c.center.x, 6.0f);
        EXPECT_GE(c.center.y, -2.0f);
        EXPECT_LE(c.center.y, 6.0f);
    }
    // The same seed and time, the same picture; another seed or another moment, another one.
    const auto again = rain.Layout(at, 12.25);
    const auto other = otherRain.Layout(at, 12.25);
    const auto later = rain.Layout(at, 12.25 + 1.0 / 60);
    for (size_t i = 0; i < now.size(); ++i) {
        EXPECT_EQ(now[i].center, again[i].center);
        EXPECT_NE(now[i].center, other[i].center);
        // One frame on, every copy has fallen by its speed (or wrapped back to the top).
        const float fell = now[i].center.y - later[i].center.y;
        EXPECT_TRUE(std::fabs(fell - 4.0f / 60) < 1e-3f || std::fabs(fell - (4.0f / 60 - 8)) < 1e-3f) << fell;
        EXPECT_FLOAT_EQ(now[i].center.x, later[i].center.x);
    }
    // After the time it takes to fall through the whole box, every copy is back where it was, however
    // long the game has run.
    const auto wrapped = rain.Layout(at, 12.25 + 2.0);
    const auto longAfter = rain.Layout(at, 12.25 + 2.0 * 100000);
    for (size_t i = 0; i < now.size(); ++i) {
        EXPECT_NEAR(now[i].center.y, wrapped[i].center.y, 1e-4f);
        EXPECT_NEAR(now[i].center.y, longAfter[i].center.y, 1e-3f);
    }
}

TEST(DriftingSpritesTest, AMotionInStepsShowsTheStartOfEachStep) {
    DriftingSprites rain;
    EXPECT_EQ(rain.MotionTime(1.2345), 1.2345) << "no steps: every moment";
    rain.motionStepsPerSecond = 20;
    for (double t : {0.0, 0.01, 0.049})
        EXPECT_DOUBLE_EQ(rain.MotionTime(t), 0.0);
    EXPECT_DOUBLE_EQ(rain.MotionTime(0.05), 0.05);
    EXPECT_DOUBLE_EQ(rain.MotionTime(100000.07), 100000.05);
}

TEST(DriftingSpritesTest, FlakesSwayWithinTheirReachAndShrinkWithinTheirSpread) {
    DriftingSprites snow, straight;
    for (DriftingSprites* s : {&snow, &straight}) {
        MakeRain(*s, 3);
        s->velocity = {0, -0.5f};
        s->sizeSpread = 0.4f;
    }
    snow.swayAmplitude = 0.3f;
    snow.swayPeriod = 4;
    bool swayed = false;
    for (double t : {0.0, 1.0, 2.5}) {
        const auto a = snow.Layout({}, t), b = straight.Layout({}, t);
        for (size_t i = 0; i < a.size(); ++i) {
            const float dx = a[i].center.x - b[i].center.x;
            EXPECT_LE(std::fabs(dx), 0.3f + 1e-4f);
            swayed = swayed || std::fabs(dx) > 0.05f;
            EXPECT_EQ(a[i].center.y, b[i].center.y);
            EXPECT_GE(a[i].scale, 0.6f);
            EXPECT_LE(a[i].scale, 1.0f);
        }
    }
    EXPECT_TRUE(swayed);
    snow.count = 0;
    EXPECT_TRUE(snow.Layout({}, 1).empty());
    EXPECT_FALSE(snow.MovesWithGameTime());
}

}  // namespace
