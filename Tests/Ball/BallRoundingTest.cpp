// The rounding and thresholds the rest and hole checks decide with, at their boundaries.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Assets/Scripts/ScriptsMain/BallController.h"

namespace qarvel {
namespace {

TEST(RoundHalfEven, RoundsExactHalvesToTheEvenNeighbourAndEverythingElseToTheNearest) {
    struct Case {
        double value;
        int decimals;
        double expected;
    };
    // An exact half such as 0.03125 becomes 312.5 at four decimals and goes to the even 312, while
    // 0.09375 becomes 937.5 and goes to 938. For 0.00015 the multiplication itself can round to an
    // exact half, so the stored value has to decide, not the scaled one.
    const Case cases[] = {
        {0.5, 0, 0},
        {1.5, 0, 2},
        {2.5, 0, 2},
        {-2.5, 0, -2},
        {3.5, 0, 4},
        {2.5000000001, 0, 3},
        {0.125, 2, 0.12},
        {0.375, 2, 0.38},
        // Exact binary halves at the game's two scales.
        {0.03125, 4, 0.0312},
        {0.09375, 4, 0.0938},
        {0.015625, 5, 0.01562},
        {0.046875, 5, 0.04688},
        // Not halves in binary: the stored value lies below or above the written one and decides.
        {0.00015, 4, 0.0001},
        {0.00025, 4, 0.0003},
        {0.001005, 5, 0.00101},
        {0.12345, 4, 0.1235},
        {0.0001, 4, 0.0001},
        {0, 4, 0},
        {7.0, 5, 7.0},
    };
    for (const Case& c : cases) {
        // Exact equality: the result must be the very double that the written decimal stands for.
        EXPECT_EQ(BallController::RoundHalfEven(c.value, c.decimals), c.expected)
            << c.value << " at " << c.decimals << " decimals";
    }
}

TEST(RoundHalfEven, LeavesWhatHasNoFractionToRoundUnchanged) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(BallController::RoundHalfEven(inf, 4), inf);
    // NaN differs from itself, so it needs isnan instead of EXPECT_EQ.
    EXPECT_TRUE(std::isnan(BallController::RoundHalfEven(std::nan(""), 4)));
    EXPECT_EQ(BallController::RoundHalfEven(1e300, 5), 1e300);
    // A negative number of decimals returns the value as it came, instead of rounding to tens.
    EXPECT_EQ(BallController::RoundHalfEven(0.123456, -1), 0.123456);
}

// The float on either side of a decimal boundary.
float Below(double boundary) {
    float f = static_cast<float>(boundary);
    while (static_cast<double>(f) >= boundary) {
        f = std::nextafter(f, 0.0f);
    }
    return f;
}
// The mirror of Below, stepping towards 1, so the boundary must be less than 1.
float Above(double boundary) {
    float f = static_cast<float>(boundary);
    while (static_cast<double>(f) <= boundary) {
        f = std::nextafter(f, 1.0f);
    }
    return f;
}

TEST(BallThresholds, RestNeedsARoundedSpeedOf0Point0001OrLess) {
    EXPECT_TRUE(BallController::IsAtRest(0));
    EXPECT_TRUE(BallController::IsAtRest(0.0001f));
    // The neighbours of 0.00015 round to 0.0001 and 0.0002, so adjacent floats get opposite
    // answers.
    EXPECT_TRUE(BallController::IsAtRest(Below(0.00015)));
    EXPECT_FALSE(BallController::IsAtRest(Above(0.00015)));
    EXPECT_FALSE(BallController::IsAtRest(0.0002f));
    EXPECT_FALSE(BallController::IsAtRest(0.5f));
}

TEST(BallThresholds, TheHoleTakesRoundedSpeedsUpToAndIncluding0Point00100) {
    EXPECT_TRUE(BallController::IsStoppedInHole(0));
    EXPECT_TRUE(BallController::IsStoppedInHole(0.001f));
    // Five decimals here: just below 0.001005 rounds to 0.00100 and is taken, just above gives
    // 0.00101 and is refused.
    EXPECT_TRUE(BallController::IsStoppedInHole(Below(0.001005)));
    EXPECT_FALSE(BallController::IsStoppedInHole(Above(0.001005)));
    EXPECT_FALSE(BallController::IsStoppedInHole(0.00101f));
    EXPECT_FALSE(BallController::IsStoppedInHole(0.01f));
}

TEST(BallThresholds, ImpactVolumeGrowsWithSpeedUpToFull) {
    // The volume is speed / 8, capped at 1: speed 2 gives 0.25, and 8.5 is already cut to full.
    const std::pair<float, float> cases[] = {{0, 0}, {2, 0.25f}, {4, 0.5f}, {8, 1}, {8.5f, 1}, {30, 1}};
    for (auto [speed, volume] : cases) {
        EXPECT_FLOAT_EQ(BallController::ImpactVolume(speed), volume) << "speed " << speed;
    }
}

}  // namespace
}  // namespace qarvel
