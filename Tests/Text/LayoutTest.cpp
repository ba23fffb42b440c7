// Layout steps without fonts: decoding, line splitting, run choice and wrapping, on a fake set of
// faces where every character is 10 px wide, so expected lines can be worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Engine/UI/Text/TextLayout.h"
#include "Engine/UI/Text/TextStyle.h"
#include "Engine/UI/Text/Unicode.h"

namespace qarvel_text_tests {
namespace {

using namespace qe::text;

std::u32string U(const char* utf8) {
    return DecodeUtf8(utf8);
}
// Reverses by code point, turning reading order into the left-to-right visual order that the
// layout functions expect. Combining marks therefore end up before their base letter, which
// several cases below depend on.
std::u32string Rev(const char* utf8) {
    std::u32string s = U(utf8);
    return {s.rbegin(), s.rend()};
}
// Converts back to UTF-8 so that failed comparisons print readable text.
std::string S(const std::u32string& s) {
    return EncodeUtf8(s);
}

// Face 0: Latin and punctuation (and the replacement character). Face 1: Arabic and Hebrew with
// spaces and digits. Face 2: a Korean face that also carries ideographs but may serve only Hangul.
// Face 3: ideographs and kana.
class FakeFaces : public RunMetrics {
public:
    int FaceCount() const override { return 4; }
    bool Provides(int face, char32_t cp) const override {
        Script script = ScriptOf(cp);
        // Marks are taken out of the common group, but face 0 still provides them through its own
        // IsMark test.
        bool common = script == Script::Common && !IsMark(cp);
        switch (face) {
            case 0:
                return script == Script::Latin || script == Script::Cyrillic || common || IsMark(cp);
            case 1:
                return script == Script::Arabic || script == Script::Hebrew || cp == ' ' ||
                       (cp >= '0' && cp <= '9');
            case 2:
                // This face has ideographs, a space and '?' although Accepts admits only Hangul
                // for it. That difference is what the Hangul case of the Itemize test needs.
                return script == Script::Hangul || script == Script::Han || cp == ' ' || cp == '?';
            case 3:
                return script == Script::Han || cp == ' ';
            default:
                return false;
        }
    }
    // Provides says what a face can draw, Accepts what it may be chosen for. The Itemize test
    // still expects the space in "친구 " to stay on face 2, so a run may carry a character that the
    // face provides but would not be chosen for.
    bool Accepts(int face, char32_t cp) const override { return face != 2 || ScriptOf(cp) == Script::Hangul; }
    int Width(const Item& item) override {
        int w = 0;
        for (char32_t cp : item.visual)
            w += IsMark(cp) || IsFormat(cp) ? 0 : 10;
        return w;
    }
};

TEST(Utf8, MalformedInputBecomesReplacementCharactersAndResynchronises) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u32string expected;
    };
    // A malformed sequence gives one replacement character, not one per byte: the three surrogate
    // bytes ED A0 80 become a single U+FFFD. A valid byte after a broken sequence is kept, as the
    // 'A' after E2 82 shows. That literal is split because A is a hex digit and would otherwise be
    // read as part of the \x82 escape.
    const Case cases[] = {
        {"two-byte letter", "\xC3\xA9", U"\u00E9"},
        {"stray continuation", "a\x80z", U"a\uFFFDz"},
        {"invalid lead byte", "\xFF", U"\uFFFD"},
        {"truncated at end", "a\xC3", U"a\uFFFD"},
        {"truncated then ASCII",
         "\xE2\x82"
         "A",
         U"\uFFFDA"},
        {"overlong slash", "\xC0\xAF", U"\uFFFD"},
        {"surrogate", "\xED\xA0\x80", U"\uFFFD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD"},
        {"four-byte", "\xF0\x9F\x98\x80", U"\U0001F600"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeUtf8(c.bytes), c.expected) << c.name;
    }
    const std::string valid = "Qarvel\n游戏类 · إنترنت ؟ · לַחֲלוֹק";
    // Decoding and encoding again must return valid text byte for byte, including the line feed
    // and right-to-left letters.
    EXPECT_EQ(EncodeUtf8(DecodeUtf8(valid)), valid);
}

TEST(SplitLines, LineFeedsMakeLinesAndControlsAreDropped) {
    struct Case {
        std::u32string text;
        std::vector<std::u32string> lines;
    };
    // Empty text is still one empty line, and a trailing line feed opens another. A carriage
    // return with a line feed makes one break, U+2028 breaks like a line feed, and a tab turns
    // into a space while other controls vanish. The last literal is split because 'b' would extend
    // the hex escape.
    const Case cases[] = {
        {U"", {U""}},
        {U"Qarvel\nGames", {U"Qarvel", U"Games"}},
        {U"a\r\nb", {U"a", U"b"}},
        {U"a\n", {U"a", U""}},
        {U"a\u2028b", {U"a", U"b"}},
        {U"a\tb", {U"a b"}},
        {U"a\x01\x7F\x9B"
         U"b",
         {U"ab"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitLines(c.text), c.lines) << S(c.text);
}

// The parts of an item that the test compares, with the text in visual order.
struct ExpectedItem {
    int face;
    bool rightToLeft;
    std::u32string visual;
};

TEST(Itemize, RunsFollowFaceScriptAndDirection) {
    struct Case {
        const char* name;
        std::u32string line;
        std::vector<ExpectedItem> items;
    };
    // Items are expected from left to right as drawn. Reversing the caption that ends in 1 puts "1
    // " at the left edge, so it comes first as a left-to-right run on face 0, even though face 1
    // also has digits and spaces. The Arabic words follow as one run, with the space between them
    // inside it.
    const Case cases[] = {
        {"one Latin run", U"Age", {{0, false, U"Age"}}},
        {"punctuation stays with its word", U"¿ Internet ?", {{0, false, U"¿ Internet ?"}}},
        {"a mark stays on its base", U"Tu\u00F4\u0309i", {{0, false, U"Tu\u00F4\u0309i"}}},
        {"script change splits a face", U"Qarvel Игры", {{0, false, U"Qarvel "}, {0, false, U"Игры"}}},
        {"digits before a reversed Arabic caption",
         Rev("اكتملت الحزمة 1"),
         {{0, false, U"1 "}, {1, true, Rev("اكتملت الحزمة")}}},
        {"brackets never join a right-to-left run",
         Rev("(عمر)"),
         {{0, false, U")"}, {1, true, Rev("عمر")}, {0, false, U"("}}},
        {"a face kept to Hangul leaves ideographs to the next face",
         U"친구 分享",
         {{2, false, U"친구 "}, {3, false, U"分享"}}},
        {"a character no face has becomes the replacement character",
         U"a\U0001F600b",
         {{0, false, U"a\uFFFDb"}}},
    };
    FakeFaces faces;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Item> items = Itemize(c.line, faces);
        // Guards the indexing in the loop, which uses one index for both lists.
        ASSERT_EQ(items.size(), c.items.size());
        for (size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].face, c.items[i].face) << i;
            EXPECT_EQ(items[i].rightToLeft, c.items[i].rightToLeft) << i;
            EXPECT_EQ(S(items[i].visual), S(c.items[i].visual)) << i;
        }
    }
}

// The item's visual text is reversed, and Shaped() has to return the reading order that a shaper
// needs. A left-to-right run comes back unchanged.
TEST(Itemize, RightToLeftRunsAreShapedInReadingOrder) {
    FakeFaces faces;
    std::vector<Item> items = Itemize(Rev("לַחֲלוֹק"), faces);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_TRUE(items[0].rightToLeft);
    EXPECT_EQ(S(items[0].Shaped()), "לַחֲלוֹק");
    EXPECT_EQ(S(Itemize(U"Age", faces)[0].Shaped()), "Age");
}

TEST(Wrap, BreaksWhereTheScriptAllows) {
    struct Case {
        const char* name;
        std::u32string line;
        int width;
        std::vector<std::u32string> lines;
    };
    // Widths follow from 10 px per character. "Share With Friends!" has 19 and just fits 190; at
    // 100, "Share With" fills the line exactly. In the kana case, 30 px would hold "インタ", but then
    // "ー" would start the next line, so the break moves back to give "イン". For the same reason
    // "ター" stops before "ネ", which would leave the small "ッ" in front.
    const Case cases[] = {
        {"no width, no wrap", U"Share With Friends!", 0, {U"Share With Friends!"}},
        {"fits", U"Share With Friends!", 190, {U"Share With Friends!"}},
        {"greedy at spaces", U"Share With Friends!", 100, {U"Share With", U"Friends!"}},
        {"runs of spaces are trimmed at breaks", U"Deel   met", 50, {U"Deel", U"met"}},
        {"after a slash", U"amigas/amigos", 70, {U"amigas/", U"amigos"}},
        // "¿" keeps its word and "?" never starts a line, even after a space.
        {"spaced Spanish question", U"Hola ¿ Internet ?", 120, {U"Hola", U"¿ Internet ?"}},
        // Long vowel marks and small kana never start a line.
        {"kana", U"インターネット", 30, {U"イン", U"ター", U"ネット"}},
        {"ideographs", U"和朋友分享", 20, {U"和朋", U"友分", U"享"}},
        // Pre-reversed right-to-left text fills from its right end: the first words read stay first.
        {"right to left", Rev("شارك مع الاصدقاء"), 80, {Rev("شارك مع"), Rev("الاصدقاء")}},
        // In visual order a Hebrew word may begin with the vowel of its last letter.
        {"right to left word led by a mark", Rev("לְךָ שלום"), 40, {Rev("לְךָ"), Rev("שלום")}},
        {"word wider than the line is cut", U"Taskulamppu", 40, {U"Task", U"ulam", U"ppu"}},
        {"width below one letter still progresses", U"abc", 1, {U"a", U"b", U"c"}},
        {"only spaces", U"      ", 20, {U""}},
    };
    FakeFaces faces;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::u32string> lines = Wrap(c.line, c.width, faces);
        // Both lists are turned into UTF-8 so that a mismatch prints as text and not as code point
        // numbers.
        std::vector<std::string> got, want;
        for (auto& l : lines)
            got.push_back(S(l));
        for (auto& l : c.lines)
            want.push_back(S(l));
        EXPECT_EQ(got, want);
    }
}

TEST(Wrap, CuttingAWordNeverSeparatesMarksFromTheirBase) {
    FakeFaces faces;
    // Left to right: a mark follows its base. Right to left in visual order: it comes before it.
    const std::u32string ltr = U"e\u0301e\u0301e\u0301e\u0301e\u0301";
    const std::u32string rtl = Rev("מָתֵימָטִיקָה");
    for (const std::u32string& word : {ltr, rtl}) {
        SCOPED_TRACE(S(word));
        std::vector<std::u32string> lines = Wrap(word, 20, faces);
        // Makes sure the word really was cut; a single line would pass the mark checks without
        // testing anything.
        EXPECT_GT(lines.size(), 1u);
        std::u32string joined;
        for (const auto& line : lines) {
            ASSERT_FALSE(line.empty());
            // A left-to-right mark at the start of a line has lost its base to the line before. A
            // right-to-left mark is allowed there, because in visual order its base comes next.
            EXPECT_FALSE(IsMark(line.front()) && !IsRightToLeft(ScriptOf(line.front())));
            // The mirror case: a right-to-left mark at the end of a line would have its base on
            // another line.
            EXPECT_FALSE(IsMark(line.back()) && IsRightToLeft(ScriptOf(line.back())));
            EXPECT_LE(LineWidth(line, faces), 20);
        }
        // Right-to-left lines are taken from the right end, so they join back in reverse.
        if (ReadsRightToLeft(word)) {
            for (auto it = lines.rbegin(); it != lines.rend(); ++it)
                joined += *it;
        } else {
            for (const auto& line : lines)
                joined += line;
        }
        // Joined again, the pieces must equal the word, so cutting neither drops nor repeats a
        // character.
        EXPECT_EQ(S(joined), S(word));
    }
}

TEST(Wrap, StopsAtTheLineBudget) {
    FakeFaces faces;
    // Six letters at 10 px would need six lines, and the last argument stops the work after two. A
    // budget of 0 gives no lines, unlike empty text, which gives one when split.
    EXPECT_EQ(Wrap(U"a b c d e f", 10, faces, 2).size(), 2u);
    EXPECT_TRUE(Wrap(U"a b c", 10, faces, 0).empty());
}

// In visual order the rightmost letter of a right-to-left text is the first one read. Digits,
// spaces and punctuation are no letters, so "1 ?" has nothing to decide by and counts as left to
// right.
TEST(ReadsRightToLeft, DecidedByTheRightmostLetter) {
    EXPECT_TRUE(ReadsRightToLeft(Rev("اكتملت الحزمة 1")));
    EXPECT_TRUE(ReadsRightToLeft(Rev("מרשתת ?")));
    EXPECT_FALSE(ReadsRightToLeft(U"Qarvel\u00A0Games"));
    EXPECT_FALSE(ReadsRightToLeft(U"1 ?"));
}

TEST(NormalizedStyle, StylesThatDrawAlikeCompareEqualAndBadValuesAreTamed) {
    qe::TextStyle base;
    qe::TextStyle nearSize = base;
    // A fraction of a pixel must not make a separate style: 32.3 has to normalise to the same size
    // as the default.
    nearSize.sizePx = 32.3f;
    EXPECT_EQ(qe::NormalizedStyle(nearSize), qe::NormalizedStyle(base));

    qe::TextStyle noOutline = base;
    noOutline.outlineR = 200;  // colour of an outline that is off does not matter
    EXPECT_EQ(qe::NormalizedStyle(noOutline), qe::NormalizedStyle(base));
    qe::TextStyle thinOutline = base;
    thinOutline.outline = true;
    // An outline this thin normalises to none, so the flag itself is expected to be cleared.
    thinOutline.outlinePx = 0.2f;
    EXPECT_FALSE(qe::NormalizedStyle(thinOutline).outline);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    qe::TextStyle bad;
    // NaN compares false with everything, so a plain range check such as x < 0 would let it
    // through. Size becomes 0 and line spacing 1, while the negative wrap width becomes 0, which
    // Wrap treats as no wrapping.
    bad.sizePx = nan;
    bad.lineSpacing = nan;
    bad.wrapWidthPx = -40;
    bad.outline = true;
    bad.outlinePx = 1e9f;
    qe::TextStyle n = qe::NormalizedStyle(bad);
    EXPECT_EQ(n.sizePx, 0);
    EXPECT_EQ(n.lineSpacing, 1.0f);
    EXPECT_EQ(n.wrapWidthPx, 0);
    EXPECT_LE(n.outlinePx, 64);
    // Infinity is ordered, unlike NaN, and is held to the upper limit. The checks on size and
    // outline test the bounds 512 and 64 rather than exact results.
    bad.sizePx = std::numeric_limits<float>::infinity();
    EXPECT_LE(qe::NormalizedStyle(bad).sizePx, 512);
}

}  // namespace
}  // namespace qarvel_text_tests
