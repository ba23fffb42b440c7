/*
 * Feeds small hand-written courses to CheckCourse and compares the problems it reports with the
 * ones expected. The courses are flat float lists that Check wraps as a row count and a pointer,
 * and Joined turns the answer into text, empty for a course without problems. Most faults are made
 * by changing a fresh copy of one good course in one place; those that need other surroundings
 * have complete tables of their own. A last case holds a shape that looks like a fault but has to
 * be accepted.
 */
#include "Assets/Courses/CourseChecker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace qarvel {
namespace {

using Rows = std::vector<float>;  // row-major code, x, y

// Course 1, a known good entry.
const Rows kGood{111, -7,    0, 0,   -0.17f, 0, 0, -0.17f, -0.35f, 222, 0, -0.44f, 0, 0.17f, -0.35f,
                 0,   0.17f, 0, 333, 0.23f,  0, 0, 1,      0,      0,   5, 1,      0, 10,    1};

// The checker gets a pointer into the list, not a copy, so the rows must live through the call.
// Three floats make one row: kGood's 30 values are 10 rows, and an empty list is passed as 0 rows.
std::vector<CourseProblem> Check(const Rows& rows) {
    return CheckCourse({static_cast<int>(rows.size() / 3), rows.data()});
}

// Puts each problem on a line with its row, so that a failed comparison prints the whole list.
std::string Joined(const std::vector<CourseProblem>& problems) {
    std::string s;
    for (const CourseProblem& p : problems)
        s += "[row " + std::to_string(p.row) + "] " + p.text + "\n";
    return s;
}

TEST(CourseChecker, AcceptsAGoodCourse) {
    EXPECT_EQ(Joined(Check(kGood)), "");
}

TEST(CourseChecker, NamesWhatIsWrongWithABrokenCourse) {
    struct Case {
        const char* name;
        std::function<void(Rows&)> breakIt;
        const char* expected;
        int row;  // the row the problem should point at, -1 for the entry as a whole
    };
    // Returns a change to apply later, so the values are captured by copy. set(8, 2, v) writes
    // index 8 * 3 + 2 = 26, the y of row 8.
    auto set = [](int row, int col, float v) {
        return [=](Rows& r) { r[static_cast<size_t>(row * 3 + col)] = v; };
    };
    // Each entry breaks one rule of kGood. In "roof over the cup" row 8 moves to x = -3, so the
    // edge from (1, 0) to (-3, 1) passes over the cup's middle at a height of 0.25, and is
    // reported at row 7, where it starts. Row -2 accepts the message at any row, for crossings
    // where either edge could be named.
    const Case cases[] = {
        {"no tee", set(0, 0, 0), "exactly one tee", -1},
        {"a second flag point", set(7, 0, 333), "exactly one flag point", -1},
        {"an unknown code", set(8, 0, 112), "not one of 0, 111, 222, 333", 8},
        {"cup wall a hundredth off", set(2, 1, -0.18f), "cup shape", 2},
        {"cup rim at the wrong height", set(5, 2, 0.01f), "cup shape", 5},
        {"flag point off the rim", set(6, 1, 0.25f), "cup shape", 6},
        {"three decimals", set(8, 2, 1.005f), "more than two decimals", 8},
        {"a stored value just off two decimals", set(8, 2, 0.7600001f), "more than two decimals", 8},
        {"not a number", set(8, 1, std::numeric_limits<float>::quiet_NaN()), "not a finite number", 8},
        {"point beyond the side", set(9, 1, 11.5f), "outside x -11..11", 9},
        {"point below the floor", set(8, 2, -6.01f), "outside x -11..11, y -6..5", 8},
        {"tee too high", set(0, 2, 4.01f), "tee must lie", 0},
        {"tee too far left", set(0, 1, -7.01f), "tee must lie", 0},
        {"repeated point", [](Rows& r) { r[8 * 3 + 1] = 1, r[8 * 3 + 2] = 0; }, "repeats the point before it",
         8},
        {"edge through the cup", [](Rows& r) { r[7 * 3 + 1] = -1, r[7 * 3 + 2] = -0.2f; }, "meets the edge",
         -2},
        {"ground folding back on itself", [](Rows& r) { r[7 * 3 + 1] = 0.2f; }, "meets the edge", -2},
        {"roof over the cup", [](Rows& r) { r[8 * 3 + 1] = -3; }, "hangs over the cup", 7},
        {"no rows", [](Rows& r) { r.clear(); }, "no rows", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for every case, so that faults don't add up.
        Rows rows = kGood;
        c.breakIt(rows);
        const std::vector<CourseProblem> problems = Check(rows);
        const std::string all = Joined(problems);
        bool matched = false;
        // One change can break several rules at once, so it is enough that one problem has both
        // the expected text and the expected row.
        for (const CourseProblem& p : problems)
            matched |= p.text.find(c.expected) != std::string::npos && (c.row == -2 || p.row == c.row);
        EXPECT_TRUE(matched) << "expected \"" << c.expected << "\" at row " << c.row << ", got:\n" << all;
    }
}

TEST(CourseChecker, FindsRoofsOverTheTeeAndCupsWithoutRoomAroundThem) {
    struct Case {
        const char* name;
        Rows rows;
        const char* expected;
    };
    // In the first table the edge at height 2 runs from x = -6 back to -8, over the tee at -7. In
    // the second the cup bottom is row 1, with a single row before it. The third is the usual cup
    // lowered by 2.01, from -0.44 to -2.45: its shape is right and just its depth is not.
    const Case cases[] = {
        {"an overhang above the tee",
         {111,  -7,     0,  0,     -6,     0,  0,     -6, 2,      0,     -8, 2,      0,      -8,
          2.5f, 0,      -5, 2.5f,  0,      -5, 0,     0,  -0.17f, 0,     0,  -0.17f, -0.35f, 222,
          0,    -0.44f, 0,  0.17f, -0.35f, 0,  0.17f, 0,  333,    0.23f, 0,  0,      10,     1},
         "hangs over the tee"},
        {"a cup bottom with one row before it",
         {0, -0.17f, -0.35f, 222, 0,   -0.44f, 0, 0.17f, -0.35f, 0, 0.17f,
          0, 333,    0.23f,  0,   111, 1,      0, 0,     10,     1},
         "two rows before"},
        {"a cup bottom too deep",
         {111,    -7, 0,     0,      -3, -2.01f, 0,      -0.17f, -2.01f, 0,      -0.17f, -2.36f, 222, 0,
          -2.45f, 0,  0.17f, -2.36f, 0,  0.17f,  -2.01f, 333,    0.23f,  -2.01f, 0,      10,     1},
         "cup bottom must lie"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string all = Joined(Check(c.rows));
        EXPECT_NE(all.find(c.expected), std::string::npos) << all;
    }
}

TEST(CourseChecker, AWallStandingOnTheCupRimIsNoRoof) {
    // The ground drops straight down onto the cup's left rim: a step, open to the sky.
    const Rows rows{111, -7, 1,      0, -1,    1,      0, -0.17f, 1, 0,   -0.17f, 0, 0, -0.17f, -0.35f,
                    222, 0,  -0.44f, 0, 0.17f, -0.35f, 0, 0.17f,  0, 333, 0.23f,  0, 0, 10,     1};
    // The wall above the rim is vertical at x = -0.17, so it covers no width of the cup. A roof
    // test that counted edges merely touching the cup's side would reject this course.
    EXPECT_EQ(Joined(Check(rows)), "");
}

}  // namespace
}  // namespace qarvel
