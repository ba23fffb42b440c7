// The window loop's pace: the frame rate while anything moves, a rest once the screen stands still,
// cut short by the game's next timed change.
#include "Engine/Core/FramePacer.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

using qe::FramePacer;

// Infinity means that no timed change is due, so it can never be the nearer limit when a wait is
// chosen.
constexpr double kNever = std::numeric_limits<double>::infinity();
constexpr double kFrame = 1.0 / 60;

// The defaults describe a still frame: nothing changed, no input, nothing scheduled. Each case
// sets just the members that differ.
struct Frame {
    bool changed = false;
    bool input = false;
    double nextChange = kNever;
};

struct Case {
    const char* what;
    std::vector<Frame> frames;  // run after 29 still frames
    double spent;
    bool resting;
    double wait;
};

TEST(FramePacerTest, RestsOnlyOnceTheScreenHasStoodStillAndWakesForTheNextChange) {
    const Frame still{};
    // With 29 still frames already run, an empty list stays one short and a single still frame
    // starts the rest. A rest lasts six frames less the time spent, 0.1 - 0.002 = 0.098 s. A
    // change due in 0.040 s shortens it, but one due in 0.005 s can't push the wait below the
    // normal frame's remainder. A next change of 0 prevents the rest altogether.
    const std::vector<Case> cases = {
        {"one still frame short of a rest", {}, 0.002, false, kFrame - 0.002},
        {"a rest of six frames", {still}, 0.002, true, 6 * kFrame - 0.002},
        {"a change due before the rest ends", {{false, false, 0.040}}, 0.002, true, 0.040},
        {"a change due within the frame still waits the frame",
         {{false, false, 0.005}},
         0.002,
         true,
         kFrame - 0.002},
        {"a routine wanting the next frame", {still, {false, false, 0}}, 0.002, false, kFrame - 0.002},
        {"a changed screen", {still, {true}}, 0.002, false, kFrame - 0.002},
        {"input", {still, {false, true}}, 0.002, false, kFrame - 0.002},
        {"stillness after a change starts counting again", {{true}, still}, 0.002, false, kFrame - 0.002},
        {"a slow frame waits no more", {}, 0.030, false, 0},
        {"a slow frame in a rest", {still}, 0.150, true, 0},
    };
    for (const Case& c : cases) {
        FramePacer pacer(60);
        // Stops one frame short of the threshold, so that the case's own frames decide whether the
        // rest begins.
        for (int i = 0; i < FramePacer::kStillFramesBeforeRest - 1; ++i)
            pacer.FrameRan(false, false, kNever);
        for (const Frame& f : c.frames)
            pacer.FrameRan(f.changed, f.input, f.nextChange);
        EXPECT_EQ(pacer.Resting(), c.resting) << c.what;
        EXPECT_NEAR(pacer.WaitSeconds(c.spent), c.wait, 1e-9) << c.what;
    }
}

// Zero and negative rates fall back to 60, which keeps the period finite and positive.
TEST(FramePacerTest, AMissingFrameRateIsSixty) {
    EXPECT_DOUBLE_EQ(FramePacer(0).FramePeriod(), kFrame);
    EXPECT_DOUBLE_EQ(FramePacer(-1).FramePeriod(), kFrame);
    EXPECT_DOUBLE_EQ(FramePacer(30).FramePeriod(), 1.0 / 30);
}

}  // namespace
