// The solutions file: what it accepts, what it refuses with a line number, and that writing and
// reading it gives back the same shots.
#include <gtest/gtest.h>

#include <string>

#include "Driver/CoursePlay/SolutionFile.h"

namespace qarvel {
namespace {

// Feeds text straight to ParseSolutions and checks the two halves of its result: the shots kept
// under each position and the error strings. A refused line adds an error and leaves the other
// positions in place, so both halves are checked together. The last test goes the other way, from
// a map through FormatSolutions and back through the parser.
TEST(SolutionFile, ReadsShotsCommentsAndBlankLines) {
    const SolutionParse p = ParseSolutions(
        "# header\n"
        "\n"
        "0: 75@0\n"
        "  12 :  64@37 20@180   # two shots\r\n"
        "199: 1@359 100@90 50@270 3@45\n");
    EXPECT_TRUE(p.errors.empty());
    ASSERT_EQ(p.byPosition.size(), 3u);
    EXPECT_EQ(p.byPosition.at(0).shots, (std::vector<Shot>{{75, 0}}));
    EXPECT_EQ(p.byPosition.at(12).shots, (std::vector<Shot>{{64, 37}, {20, 180}}));
    // Four shots is the most a line may hold, and strengths 1 and 100 and angle 359 are the last
    // accepted values.
    EXPECT_EQ(p.byPosition.at(199).shots, (std::vector<Shot>{{1, 359}, {100, 90}, {50, 270}, {3, 45}}));
}

TEST(SolutionFile, RefusesBadLinesAndKeepsTheGoodOnes) {
    struct Case {
        const char* line;
        const char* error;
    };
    // Several cases sit one step past a limit: strengths 0 and 101, angles -1 and 360 (not wrapped
    // to 0), and a fifth shot.
    const Case cases[] = {
        {"5 75@0", "expected"},
        {"x: 75@0", "position is not"},
        {"-1: 75@0", "outside 0..199"},
        {"200: 75@0", "outside 0..199"},
        {"5:", "no shots"},
        {"5: 75", "not <strength>@<angle>"},
        {"5: 75@", "not <strength>@<angle>"},
        {"5: 7.5@10", "not <strength>@<angle>"},
        {"5: 75@10x", "not <strength>@<angle>"},
        {"5: 0@10", "strength outside"},
        {"5: 101@10", "strength outside"},
        {"5: 50@360", "angle outside"},
        {"5: 50@-1", "angle outside"},
        {"5: 1@0 1@0 1@0 1@0 1@0", "more than 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const SolutionParse p = ParseSolutions(std::string("3: 10@10\n") + c.line + "\n");
        // Stops the test here unless there is exactly one error, since errors[0] is read next.
        ASSERT_EQ(p.errors.size(), 1u);
        EXPECT_NE(p.errors[0].find("line 2: "), std::string::npos) << p.errors[0];
        EXPECT_NE(p.errors[0].find(c.error), std::string::npos) << p.errors[0];
        EXPECT_EQ(p.byPosition.size(), 1u);
        EXPECT_EQ(p.byPosition.count(5), 0u);
    }
}

TEST(SolutionFile, APositionGivenTwiceKeepsTheFirst) {
    const SolutionParse p = ParseSolutions("7: 10@10\n7: 20@20\n");
    ASSERT_EQ(p.errors.size(), 1u);
    EXPECT_NE(p.errors[0].find("line 2: position 7 given twice"), std::string::npos) << p.errors[0];
    EXPECT_EQ(p.byPosition.at(7).shots, (std::vector<Shot>{{10, 10}}));
}

TEST(SolutionFile, WrittenFileReadsBackTheSame) {
    std::map<int, CourseSolution> in;
    in[0] = {0, {{75, 0}}};
    in[104] = {104, {{1, 180}, {100, 359}}};
    in[199] = {199, {{33, 90}, {2, 270}, {64, 1}, {99, 45}}};
    const std::string text = FormatSolutions(in);
    const SolutionParse back = ParseSolutions(text);
    EXPECT_TRUE(back.errors.empty());
    // The loop below walks only the input, so this size check is what catches extra positions.
    ASSERT_EQ(back.byPosition.size(), in.size());
    for (const auto& [position, solution] : in)
        EXPECT_EQ(back.byPosition.at(position).shots, solution.shots);
    // Courses come out in position order, whatever order they were found in.
    EXPECT_LT(text.find("0: 75@0"), text.find("104: "));
    EXPECT_LT(text.find("104: "), text.find("199: "));
}

}  // namespace
}  // namespace qarvel
