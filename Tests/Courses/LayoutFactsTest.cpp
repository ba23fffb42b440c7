/*
 * Checks the facts measured over a course table, where each fact carries a name, a measured value,
 * a target and a met flag. The first test measures the real table and wants every target met. The
 * second measures three short hand-made courses and compares chosen facts with counts that can be
 * worked out by eye, so an error in the measuring shows up apart from an error in the table.
 */
#include "Assets/Courses/LayoutFacts.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace qarvel {
namespace {

// Lets the expectations look facts up by name in any order. If two facts shared a name, the later
// one would replace the earlier.
std::map<std::string, LayoutFact> ByName(const std::vector<LayoutFact>& facts) {
    std::map<std::string, LayoutFact> out;
    for (const LayoutFact& f : facts)
        out[f.name] = f;
    return out;
}

TEST(LayoutFacts, TheTableMeetsEveryFact) {
    for (const LayoutFact& f : MeasureLayoutFacts(LevelTable()))
        EXPECT_TRUE(f.met) << f.name << ": measured " << f.measured << ", target " << f.target;
}

TEST(LayoutFacts, AreCountedOverASmallTable) {
    // Course 1; course 1 cut off after its flag point; course 105, played from right to left, with a
    // step back put into its lead-out.
    const std::vector<float> first{111, -7,     0, 0,     -0.17f, 0, 0,     -0.17f, -0.35f, 222,
                                   0,   -0.44f, 0, 0.17f, -0.35f, 0, 0.17f, 0,      333,    0.23f,
                                   0,   0,      1, 0,     0,      5, 1,     0,      10,     1};
    // Seven rows of three cells, so the last row kept is the 333 row.
    const std::vector<float> endsAtFlag(first.begin(), first.begin() + 7 * 3);
    const std::vector<float> rightToLeft{
        0,      -9.75f, -1.75f, 0,     -7,    1,      0,      -6.25f, 1.5f,  0,      -5.67f, 1.5f,   0,
        -5.67f, 1.15f,  222,    -5.5f, 1.06f, 0,      -5.33f, 1.15f,  0,     -5.33f, 1.5f,   333,    -5.27f,
        1.5f,   0,      -4.5f,  1.5f,  0,     -3.25f, 1,      0,      -3.5f, 0.8f,   0,      -1.75f, 1,
        0,      3.25f,  1,      111,   5.5f,  1.5f,   0,      6.25f,  1.5f,  0,      9.75f,  -1.75f};
    // Each entry gets a pointer into its vector, so the vectors must stay alive and unresized
    // while the table is measured.
    const std::vector<PlatformEntry> table{{static_cast<int>(first.size() / 3), first.data()},
                                           {static_cast<int>(endsAtFlag.size() / 3), endsAtFlag.data()},
                                           {static_cast<int>(rightToLeft.size() / 3), rightToLeft.data()}};
    const auto facts = ByName(MeasureLayoutFacts(table));
    const std::pair<const char*, const char*> expected[] = {
        {"rows per course", "7 x1 10 x1 17 x1"},
        {"tees at x = -7", "2"},
        {"courses starting at their tee", "2"},
        {"right-to-left positions", "2"},
        {"first rows at x = -10", "0"},
        {"last rows at x = 10", "1"},
        {"courses ending at their flag point", "1"},
        {"courses with a step back", "1"},
        {"cup neighbours both at rim height", "2"},
        {"tee heights", "0 to 1.5"},
        {"cup-bottom heights", "-0.44 to 1.06"},
        {"courses written out in full, exact", "0 99 (differs) 104 (differs)"},
    };
    for (auto [name, measured] : expected) {
        ASSERT_TRUE(facts.count(name)) << name;
        EXPECT_EQ(facts.at(name).measured, measured) << name;
        // The targets are those the full table meets; three courses miss them, and positions 99
        // and 104 don't even exist here.
        EXPECT_FALSE(facts.at(name).met) << name;
    }
}

}  // namespace
}  // namespace qarvel
