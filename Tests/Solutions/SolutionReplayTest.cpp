// Every course has a stored reference solution, and replaying it in the headless game holes the ball.
// The courses are checked in blocks so that the test runner can spread them over its workers.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "Assets/Courses/LevelTable.h"
#include "Driver/CoursePlay/CoursePlay.h"
#include "Driver/CoursePlay/SolutionFile.h"

namespace qarvel {
namespace {

constexpr int kBlock = 10;

const SolutionParse& Stored() {
    static const SolutionParse parsed = [] {
        std::ifstream in(QARVEL_SOLUTIONS_FILE, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return ParseSolutions(text.str());
    }();
    return parsed;
}

TEST(StoredSolutions, FileReadsWithoutErrors) {
    EXPECT_TRUE(std::ifstream(QARVEL_SOLUTIONS_FILE).good()) << QARVEL_SOLUTIONS_FILE;
    for (const std::string& e : Stored().errors)
        ADD_FAILURE() << e;
}

class SolutionReplay : public ::testing::TestWithParam<int> {};

TEST_P(SolutionReplay, HolesEveryCourseOfTheBlock) {
    const int first = GetParam();
    for (int position = first; position < first + kBlock && position < kCourseCount; ++position) {
        auto it = Stored().byPosition.find(position);
        if (it == Stored().byPosition.end()) {
            ADD_FAILURE() << "course position " << position << " has no stored solution";
            continue;
        }
        const std::vector<Shot>& shots = it->second.shots;
        const SequenceResult result = PlaySequence(position, shots);
        EXPECT_TRUE(result.holed) << "position " << position << " (" << FormatShots(shots) << "): shot "
                                  << result.shotsPlayed << " " << ShotEndName(result.last.end) << " at ("
                                  << result.last.ball.x << ", " << result.last.ball.y << ")";
        // Shots after the cup would be dead weight in a reference solution.
        EXPECT_EQ(result.shotsPlayed, static_cast<int>(shots.size())) << "position " << position;
    }
}

INSTANTIATE_TEST_SUITE_P(Courses, SolutionReplay, ::testing::Range(0, kCourseCount, kBlock),
                         [](const ::testing::TestParamInfo<int>& block) {
                             return "Positions" + std::to_string(block.param) + "To" +
                                    std::to_string(block.param + kBlock - 1);
                         });

}  // namespace
}  // namespace qarvel
