// A copy of the running game: a shot played there ends to the bit as on a fresh course, the game
// it was taken from is left as it was, and a copy that dies reports nothing.
#include "Tools/CourseSolver/ProcessCopy.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Driver/CoursePlay/CoursePlay.h"
#include "Tools/CourseSolver/TolerantRoutes.h"

namespace qarvel {
namespace {

TEST(ProcessCopy, HandsBackTheLineAndLeavesTheParentAsItWas) {
    int counter = 1;
    const auto line = RunInCopy([&] {
        counter = 99;
        return std::string("changed ") + std::to_string(counter);
    });
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(*line, "changed 99");
    EXPECT_EQ(counter, 1);
    EXPECT_EQ(RunInCopy([] { return std::string(); }), std::string());
}

TEST(ProcessCopy, ACopyThatDiesReportsNothing) {
    EXPECT_FALSE(RunInCopy([]() -> std::string { std::_Exit(4); }).has_value());
    EXPECT_FALSE(RunInCopy([]() -> std::string { std::abort(); }).has_value());
}

// Course 3 has a hill between tee and cup; the shots rest, hole and fly off. The copies are taken
// once the wait for the aim is over, which a fresh course waits through before its shot.
TEST(ProcessCopy, AShotInACopyEndsAsOnAFreshCourse) {
    CoursePlay loaded(2, 1600, 720);
    ASSERT_TRUE(loaded.WaitForAim());
    ASSERT_TRUE(loaded.WaitForAim()) << "a second wait with no frame between is no wait";
    const long waited = loaded.Frames();
    const qe::Vector2 tee = loaded.Ball();
    for (const Shot shot : {Shot{30, 40}, Shot{78, 42}, Shot{100, 80}}) {
        const ShotOutcome copied = PlayInCopy(loaded, shot, {1.5f, -0.5f});
        CoursePlay fresh(2, 1600, 720);
        const ShotOutcome played = fresh.Play(shot, {1.5f, -0.5f});
        EXPECT_EQ(copied.end, played.end) << shot.strength << "@" << shot.angle;
        EXPECT_EQ(copied.ball, played.ball) << shot.strength << "@" << shot.angle;
        EXPECT_EQ(copied.nearest, played.nearest) << shot.strength << "@" << shot.angle;
    }
    EXPECT_EQ(loaded.Ball(), tee);
    EXPECT_EQ(loaded.Strokes(), 0);
    EXPECT_EQ(loaded.Frames(), waited);
}

}  // namespace
}  // namespace qarvel
