/*
 * Feeds small level texts to the parser and checks both the courses it returns and the errors it
 * collects. Faults come back as a list of messages, so the tests join them into one string and
 * search it for the expected parts. Messages count lines and courses from 1 but rows from 0. The
 * third argument of the parser is the number of courses the text should hold, and a different
 * number is itself a fault.
 */
#include "Assets/Courses/LevelTextParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qarvel {
namespace {

// One message per line; an empty string means there were no errors, which the first test relies
// on.
std::string AllErrors(const ParsedLevelText& p) {
    std::string s;
    for (const std::string& e : p.errors)
        s += e + "\n";
    return s;
}

TEST(LevelTextParser, ReadsRowsCommentsBlankLinesTabsAndWindowsLineEnds) {
    const std::string text =
        "# two courses\n"
        "course 1   # the first\n"
        "111 -7 0\n"
        "\n"
        "0\t-0.17   2.5   # a tab and spaces\r\n"
        "course 2\r\n"
        "222 10 -0.44";  // no final line end
    const ParsedLevelText p = ParseLevelText(text, "t.txt", 2);
    // Comparing the joined text rather than testing for emptiness prints the messages when this
    // fails.
    ASSERT_EQ(AllErrors(p), "");
    ASSERT_EQ(p.courses.size(), 2u);
    EXPECT_EQ(p.courses[0].number, 1);
    EXPECT_EQ(p.courses[0].headerLine, 2);
    EXPECT_EQ(p.courses[0].cells, (std::vector<float>{111, -7, 0, 0, -0.17f, 2.5f}));
    EXPECT_EQ(p.courses[0].rowLines, (std::vector<int>{3, 5}));
    EXPECT_EQ(p.courses[1].cells, (std::vector<float>{222, 10, -0.44f}));
    EXPECT_EQ(p.courses[1].rowLines, (std::vector<int>{7}));
}

TEST(LevelTextParser, NamesTheFileLineCourseAndRowOfEveryFault) {
    struct Case {
        const char* name;
        std::string text;
        int courses;                        // how many the table should hold
        std::vector<std::string> expected;  // each must appear in the errors
    };
    // Several texts hold more than one course or a wrong header, so the expected count is set for
    // each case, and the last two cases get a wrong count on purpose.
    const Case cases[] = {
        {"two columns",
         "course 1\n111 -7 0\n0 1\n",
         1,
         {"t.txt:3: error: course 1, row 1: expected 3 columns"}},
        {"four columns", "course 1\n0 1 2 3\n", 1, {"t.txt:2: error: course 1, row 0: expected 3 columns"}},
        {"a word for a number",
         "course 1\n0 one 2\n",
         1,
         {"t.txt:2:", "row 0: x \"one\" is not a plain decimal"}},
        {"an exponent", "course 1\n0 1e2 0\n", 1, {"t.txt:2:", "x \"1e2\""}},
        {"a plus sign", "course 1\n0 +1 0\n", 1, {"x \"+1\""}},
        {"a bare point", "course 1\n0 1. 0\n", 1, {"x \"1.\""}},
        {"infinity", "course 1\n0 0 inf\n", 1, {"y \"inf\""}},
        {"an unknown code",
         "course 1\n112 0 0\n",
         1,
         {"t.txt:2:", "code 112 is not one of 0, 111, 222, 333"}},
        {"a row before any course", "0 0 0\ncourse 1\n0 0 0\n", 1, {"t.txt:1: error: row before the first"}},
        {"a course out of order",
         "course 1\n0 0 0\ncourse 3\n0 0 0\n",
         2,
         {"t.txt:3:", "expected \"course 2\""}},
        {"a course twice", "course 1\n0 0 0\ncourse 1\n0 0 0\n", 2, {"t.txt:3:", "expected \"course 2\""}},
        {"a header without a number", "course\n0 0 0\n", 1, {"t.txt:1:", "course <number>"}},
        {"an empty course", "course 1\ncourse 2\n0 0 0\n", 2, {"t.txt:1:", "course 1 has no rows"}},
        {"too few courses", "course 1\n0 0 0\n", 2, {"the table has 1 courses, expected 2"}},
        {"too many courses",
         "course 1\n0 0 0\ncourse 2\n0 0 0\n",
         1,
         {"the table has 2 courses, expected 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ParsedLevelText p = ParseLevelText(c.text, "t.txt", c.courses);
        const std::string errors = AllErrors(p);
        EXPECT_FALSE(p.errors.empty());
        // Only the listed parts must appear; further messages don't fail a case.
        for (const std::string& want : c.expected)
            EXPECT_NE(errors.find(want), std::string::npos) << errors;
    }
}

TEST(LevelTextParser, KeepsNumberingRowsAfterABadRow) {
    const ParsedLevelText p = ParseLevelText("course 1\n0 1\n0 x 0\n0 0 0\n", "t.txt", 1);
    const std::string errors = AllErrors(p);
    EXPECT_NE(errors.find("t.txt:2: error: course 1, row 0:"), std::string::npos) << errors;
    EXPECT_NE(errors.find("t.txt:3: error: course 1, row 1:"), std::string::npos) << errors;
    EXPECT_EQ(p.errors.size(), 2u);
}

}  // namespace
}  // namespace qarvel
