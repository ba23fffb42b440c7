// The progress string's rules: finishing, opening the next course, the skip, and the repair of a
// stored string that lost its shape.
#include <gtest/gtest.h>

#include <string>

#include "Assets/Scripts/ScriptsGlobal/GlobalStaticVariables.h"
#include "Assets/Scripts/ScriptsGlobal/ProgressString.h"

namespace qarvel {
namespace {

// A 200-character string from a prefix, padded with locked courses.
std::string Prog(const std::string& head) {
    // The head must not exceed 200 characters: the subtraction is unsigned, so a longer one would
    // wrap to a huge count and not give zero. "3210" gets 196 dashes.
    return head + std::string(200 - head.size(), '-');
}

// One damaged or sound string and the full text expected from its repair, not just the part that
// changed.
struct RepairCase {
    const char* name;
    std::string stored;
    std::string expected;
};

class RepairTest : public ::testing::TestWithParam<RepairCase> {};

TEST_P(RepairTest, KeepsEveryValidCharacterAndRestoresTheShape) {
    const RepairCase& c = GetParam();
    const std::string repaired = ProgressString::Repaired(c.stored);
    EXPECT_EQ(repaired, c.expected);
    // Checked apart from the expected text, so a wrong entry in the table cannot pass as a valid
    // shape.
    EXPECT_TRUE(ProgressString::IsValid(repaired));
    // Repairing twice changes nothing more.
    EXPECT_EQ(ProgressString::Repaired(repaired), repaired);
}

INSTANTIATE_TEST_SUITE_P(
    Stored, RepairTest,
    ::testing::Values(
        RepairCase{"NewPlayer", GlobalStaticVariables::levelsPrefs, GlobalStaticVariables::levelsPrefs},
        RepairCase{"ValidMixed", Prog("3213210"), Prog("3213210")},
        RepairCase{"Empty", "", GlobalStaticVariables::levelsPrefs},
        RepairCase{"ShortAfterStars", "32", Prog("320")}, RepairCase{"ShortAfterOpen", "320", Prog("320")},
        RepairCase{"ShortEndingLocked", "3-", Prog("3-")},
        RepairCase{"LongIsCut", std::string(250, '3'), std::string(200, '3')},
        RepairCase{"BadAfterStarsOpens", Prog("2x1"), Prog("201")},
        RepairCase{"BadAfterOpenStaysLocked", Prog("0x1"), Prog("0-1")},
        RepairCase{"BadRunAfterStars", Prog("3??"), Prog("30-")},
        RepairCase{"DigitAboveThree", Prog("19"), Prog("10")}, RepairCase{"BadFirst", Prog("x2"), Prog("02")},
        RepairCase{"LockedFirst", std::string(200, '-'), GlobalStaticVariables::levelsPrefs},
        RepairCase{"NulInside", std::string{'3', '\0', '3'}, Prog("3030")}),
    [](const ::testing::TestParamInfo<RepairCase>& p) { return std::string(p.param.name); });

// pos counts courses from 0. unlocked is true only if this very finish turned the next course from
// '-' to '0', so it is false when that course was open or starred before.
struct FinishCase {
    const char* name;
    std::string before;
    int pos;
    int stars;
    std::string after;
    bool unlocked;
};

class FinishTest : public ::testing::TestWithParam<FinishCase> {};

TEST_P(FinishTest, RaisesTheBestAndOpensOnlyTheNextLockedCourse) {
    const FinishCase& c = GetParam();
    const ProgressString::FinishResult r = ProgressString::Finish(c.before, c.pos, c.stars);
    EXPECT_EQ(r.progress, c.after);
    EXPECT_EQ(r.nextUnlocked, c.unlocked);
}

// Works on its own copy, so kAllOpen stays intact and calls can be nested to change several
// courses. pos must lie inside the string, as the index is not checked.
std::string With(std::string s, int pos, char c) {
    s[static_cast<size_t>(pos)] = c;
    return s;
}

// Courses 0 to 99 are open without stars and 100 to 199 are locked, which puts the border between
// the packs at index 100.
const std::string kAllOpen = "0" + std::string(99, '0') + std::string(100, '-');

// Finishing 99 with two stars writes '2' there and turns index 100 from '-' to '0', so the pack
// border does not stop the opening. Index 199 has no successor and reports false. The damaged "2"
// is first repaired to "20-...", so one star neither lowers the 2 nor opens anything new.
INSTANTIATE_TEST_SUITE_P(
    Courses, FinishTest,
    ::testing::Values(FinishCase{"FirstFinishTwo", Prog("0"), 0, 2, Prog("20"), true},
                      FinishCase{"WorseKeepsBest", Prog("20"), 0, 1, Prog("20"), false},
                      FinishCase{"BetterRaises", Prog("20"), 0, 3, Prog("30"), false},
                      FinishCase{"SuccessorStarredUntouched", Prog("03"), 0, 1, Prog("13"), false},
                      FinishCase{"Pack1LastOpensPack2", With(kAllOpen, 99, '0'), 99, 2,
                                 With(With(kAllOpen, 99, '2'), 100, '0'), true},
                      FinishCase{"LastCourseOpensNothing", With(std::string(200, '3'), 199, '0'), 199, 1,
                                 With(std::string(200, '3'), 199, '1'), false},
                      // A course the string calls locked was played all the same: it counts as open.
                      FinishCase{"LockedCourseCountsAsOpen", Prog("0"), 5, 2, Prog("0----20"), true},
                      FinishCase{"OutsideTheStringChangesNothing", Prog("0"), 200, 3, Prog("0"), false},
                      FinishCase{"NegativePositionChangesNothing", Prog("0"), -1, 3, Prog("0"), false},
                      FinishCase{"DamagedStringRepairedFirst", "2", 0, 1, Prog("20"), false}),
    [](const ::testing::TestParamInfo<FinishCase>& p) { return std::string(p.param.name); });

TEST(ProgressStringSkip, CountsOneStarWithoutLoweringAndOpensTheNext) {
    struct Case {
        std::string before;
        int pos;
        std::string after;
    };
    // In the first case index 3 rises from '0' to '1' and index 4 opens. In the last, the locked
    // index 1 is counted as played and gets its star, and index 2 opens.
    const Case cases[] = {
        {Prog("0000"), 3, Prog("00010")},
        // A training run started again after a restart replays courses that already hold stars.
        {Prog("3200"), 0, Prog("3200")},
        {Prog("0"), 1, Prog("010")},
    };
    for (const Case& c : cases) {
        // The message shows only the first eight characters, since the rest of each string here is
        // locked padding.
        EXPECT_EQ(ProgressString::Skip(c.before, c.pos), c.after) << c.before.substr(0, 8) << " @" << c.pos;
    }
}

TEST(ProgressStringQueries, FirstOpenCourseAndStarSumsStayInsideTheirRange) {
    // Pack one holds 3, 2, 1 and an open course at index 3; pack two holds an open course at 100
    // and three stars at 150.
    const std::string s = With(With(Prog("3210"), 100, '0'), 150, '3');
    EXPECT_EQ(ProgressString::FirstOpenCourse(s, 0, 100), 3);
    // The answer is an index into the whole string, not an offset from the start of the range,
    // hence 100 and not 0.
    EXPECT_EQ(ProgressString::FirstOpenCourse(s, 100, 200), 100);
    EXPECT_EQ(ProgressString::FirstOpenCourse(std::string(200, '3'), 0, 100), -1);
    // The range may reach past the end of a short string.
    EXPECT_EQ(ProgressString::FirstOpenCourse("0", 0, 100), 0);
    // 3 + 2 + 1 + 0 = 6: open and locked courses add nothing, and the stars at 150 lie outside the
    // range.
    EXPECT_EQ(ProgressString::StarSum(s, 0, 100), 6);
    EXPECT_EQ(ProgressString::StarSum(s, 100, 200), 3);
    EXPECT_EQ(ProgressString::StarSum("", 0, 200), 0);
}

}  // namespace
}  // namespace qarvel
