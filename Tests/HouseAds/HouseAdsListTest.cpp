// The house-ads list is outside input: the group it picks, this game's entry dropped, the fields kept,
// and every malformed list ending in no carousel, never in a crash.
#include <gtest/gtest.h>

#include <string>

#include "Assets/Packages/HouseAds/HouseAdsList.h"

namespace qarvel {
namespace {

// Draws the first value, so the first line's group is chosen and nothing is shuffled away.
int First(int from, int) {
    return from;
}

// The default own name is lower case while the lists below spell it MiniGolfQarvel or
// MINIGOLFQARVEL, so dropping this game's entry has to ignore case.
HouseAdsResult Choose(const std::string& list, const std::string& own = "minigolfqarvel", int maxAds = 5) {
    HouseAdsLimits limits;
    limits.maxAds = maxAds;
    return ChooseHouseAds(list, own, limits, First);
}

// Fields count from zero between the commas: in the first line field 0 is the group a, 3 the game,
// 5 the picture, 6 the link, 10 the caption and 14 the 24. The \r\n ending sits right behind field
// 14, where a leftover carriage return would show.
TEST(HouseAdsList, PicksTheDrawnGroupDropsThisGameAndKeepsFieldsFourToFourteen) {
    const std::string list =
        "a,,,bowling,,bowling.png,https://x.example/b,,FF0000,,Get it,00FF00,,,24\r\n"
        "b,,,archery,,archery.png\n"
        "a,,,MiniGolfQarvel,,self.png\n"
        "a,,,darts,1,https://cdn.example/d.jpg,https://x.example/d\n";
    const HouseAdsResult r = Choose(list);
    ASSERT_EQ(r.outcome, HouseAdsOutcome::Carousel);
    ASSERT_EQ(r.choice.entries.size(), 2u) << "group a without this game's own line, in file order";
    EXPECT_TRUE(r.choice.showRadioButtons);
    const HouseAdFields& bowling = r.choice.entries[0];
    EXPECT_EQ(bowling.Field(5), "bowling.png");
    EXPECT_EQ(bowling.Field(6), "https://x.example/b");
    EXPECT_EQ(bowling.Field(8), "FF0000");
    EXPECT_EQ(bowling.Field(10), "Get it");
    EXPECT_EQ(bowling.Field(14), "24") << "the carriage return is gone";
    EXPECT_TRUE(bowling.Field(7).empty());
    const HouseAdFields& darts = r.choice.entries[1];
    EXPECT_EQ(darts.Field(4), "1");
    EXPECT_EQ(darts.Field(5), "https://cdn.example/d.jpg");
    EXPECT_TRUE(darts.Field(14).empty()) << "a line may stop early";
}

TEST(HouseAdsList, FlagsOfTheFirstLineAndTheMostShown) {
    // Field 1 asks for a shuffle, field 2 hides the page dots.
    std::string list;
    for (int i = 0; i < 8; ++i)
        list += "g,s,nodots,game" + std::to_string(i) + ",,p" + std::to_string(i) + "\n";
    // Without its last newline the text ends with the eighth entry.
    list.pop_back();
    int draws = 0;
    HouseAdsLimits limits;
    const HouseAdsResult r = ChooseHouseAds(list, "", limits, [&](int from, int to) {
        ++draws;
        // The upper bound is exclusive, so to - 1 is the largest legal draw.
        return from == 0 && draws == 1 ? 0 : to - 1;  // the group, then the last of each shuffle range
    });
    ASSERT_EQ(r.outcome, HouseAdsOutcome::Carousel);
    EXPECT_FALSE(r.choice.showRadioButtons);
    EXPECT_EQ(r.choice.entries.size(), 5u) << "at most maxAds";
    // Nine draws for five entries: the shuffle runs over the eight lines of the group, not just
    // over the five that are kept.
    EXPECT_EQ(draws, 1 + 8) << "one draw for the group, one per position of the shuffle";
    EXPECT_NE(r.choice.entries[0].Field(5), "p0") << "shuffled";
}

TEST(HouseAdsList, WhatCannotBeShownEndsTheCarousel) {
    struct Case {
        const char* name;
        std::string list;
        HouseAdsOutcome expected;
    };
    // Stop answers a line that breaks the format, NextScene a list that leaves nothing to show.
    // The 70 KiB list is one long line without commas and still gives NextScene, so the size of
    // the whole list is judged before its lines. The noise is built with its length, 6, because
    // its leading zero byte would otherwise end the string.
    const Case cases[] = {
        {"empty", "", HouseAdsOutcome::NextScene},
        {"only this game, in another case", "a,,,MINIGOLFQARVEL,,x.png", HouseAdsOutcome::NextScene},
        {"first line short of three fields", "a,1", HouseAdsOutcome::Stop},
        {"a line short of four fields", "a,,,game,,x.png\na,,", HouseAdsOutcome::Stop},
        {"a chosen empty line", "\n", HouseAdsOutcome::Stop},
        {"an overlong line", "a,,,game,," + std::string(5000, 'x'), HouseAdsOutcome::Stop},
        {"an overlong list", std::string(70 * 1024, 'a'), HouseAdsOutcome::NextScene},
        {"binary noise", std::string("\0\xff,\n,\x80", 6), HouseAdsOutcome::Stop},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Choose(c.list).outcome, c.expected) << c.name;
    }
    EXPECT_EQ(Choose("a,,,game", "minigolfqarvel", 0).outcome, HouseAdsOutcome::NextScene) << "maxAds 0";
}

TEST(HouseAdsList, ColoursAndPaddingsFromTheListAreCheckedBeforeUse) {
    EXPECT_EQ(ParseHexColor("5DBB63"), (std::array<std::uint8_t, 3>{0x5D, 0xBB, 0x63}));
    EXPECT_EQ(ParseHexColor("ffffff"), (std::array<std::uint8_t, 3>{255, 255, 255}));
    // Exactly six hex digits count. The signed and blank-led strings are six characters long too,
    // so a length check followed by a lenient number parser would let them through.
    for (const char* bad : {"", "#5DBB63", "5DBB6", "5DBB630", "GG0000", "+10000", "-10000", " 00000"}) {
        EXPECT_FALSE(ParseHexColor(bad)) << bad;
    }
    EXPECT_EQ(ParsePadding("24"), 24);
    EXPECT_EQ(ParsePadding("0"), 0);
    // The whole text has to be a number: 12px and 1e3 must not pass as 12 and 1. The eleven digits
    // overflow a 32-bit int, and 401 fits one but lies above the largest padding accepted.
    for (const char* bad : {"", "-3", "12px", "1e3", "99999999999", "401"}) {
        EXPECT_FALSE(ParsePadding(bad)) << bad;
    }
}

}  // namespace
}  // namespace qarvel
