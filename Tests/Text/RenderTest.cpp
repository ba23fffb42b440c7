// Rendering with the system fonts: shaping, baselines, wrapping, alignment, outline and colour, and
// safe outcomes for missing fonts and hostile input.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "Tests/Text/TextTestSupport.h"

namespace qarvel_text_tests {
namespace {

qe::TextStyle Style(float size = 32) {
    qe::TextStyle style;
    style.sizePx = size;
    return style;
}

// Coverage of the inked area only, so pictures from different line boxes can be compared.
std::vector<int> CroppedAlpha(const qe::Image& image, InkBox& box) {
    box = FindInk(image);
    std::vector<int> alpha;
    for (int y = box.top; y <= box.bottom; ++y)
        for (int x = box.left; x <= box.right; ++x)
            alpha.push_back(image.At(x, y)[3]);
    return alpha;
}

// The same word drawn straight by SDL_ttf from its reading order, as a reference.
qe::Image ReferenceRightToLeft(const char* path, const char* script, const std::string& logical, int size) {
    qe::Image image;
    if (TTF_Init() != 0) return image;
    if (TTF_Font* font = TTF_OpenFont(path, size)) {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        TTF_SetFontDirection(font, TTF_DIRECTION_RTL);
        TTF_SetFontScriptName(font, script);
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, logical.c_str(), SDL_Color{255, 255, 255, 255})) {
            SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
            image.Resize(argb->w, argb->h);
            for (int y = 0; y < argb->h; ++y)
                std::memcpy(image.At(0, y), static_cast<std::uint8_t*>(argb->pixels) + y * argb->pitch,
                            static_cast<size_t>(argb->w) * 4);
            SDL_FreeSurface(argb);
            SDL_FreeSurface(s);
        }
        TTF_CloseFont(font);
    }
    TTF_Quit();
    return image;
}

// Ink in the columns [0, columns) only.
InkBox LeftInk(const qe::Image& image, int columns) {
    qe::Image left = image;
    for (int y = 0; y < image.height; ++y)
        for (int x = columns; x < image.width; ++x)
            left.At(x, y)[3] = 0;
    return FindInk(left);
}

TEST(Render, ReversedRightToLeftCaptionsJoinAndPlaceMarksLikeTheirReadingOrder) {
    struct Case {
        const char* path;
        const char* script;
        const char* logical;
    };
    const Case cases[] = {
        {"/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf", "Arab", "شارك مع الاصدقاء"},
        {"/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf", "Arab", "مصباح يدوي"},
        {"/usr/share/fonts/truetype/noto/NotoSansHebrew-Regular.ttf", "Hebr", "לַחֲלוֹק"},
        {"/usr/share/fonts/truetype/noto/NotoSansHebrew-Regular.ttf", "Hebr", "מָתֵימָטִיקָה"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logical);
        qe::Image reference = ReferenceRightToLeft(c.path, c.script, c.logical, 48);
        if (reference.Empty()) GTEST_SKIP() << "font not installed: " << c.path;
        qe::TextStyle style = Style(48);
        style.r = style.g = style.b = 255;
        qe::Image ours = SharedFonts().Render(ReversedForDisplay(c.logical), style);
        InkBox refBox, ourBox;
        std::vector<int> refAlpha = CroppedAlpha(reference, refBox), ourAlpha = CroppedAlpha(ours, ourBox);
        ASSERT_EQ(ourBox.Width(), refBox.Width());
        ASSERT_EQ(ourBox.Height(), refBox.Height());
        int worst = 0;
        for (size_t i = 0; i < refAlpha.size(); ++i)
            worst = std::max(worst, std::abs(refAlpha[i] - ourAlpha[i]));
        EXPECT_LE(worst, 1);
    }
}

TEST(Render, RunsOfDifferentFontsShareOneBaseline) {
    // Noto Sans Arabic has a much taller ascent than Noto Sans: hanging runs from their tops would
    // drop the alef well below the Latin letters.
    qe::FontLibrary& fonts = SharedFonts();
    const qe::Image latin = fonts.Render("xx", Style(48));
    for (const char* mixed : {"x\u0627x", "x\u05D5x", "x\u0E2Dx", "x\u4E00x"}) {
        SCOPED_TRACE(mixed);
        ASSERT_GE(fonts.Lines(mixed, Style(48))[0].size(), 2u);
        const qe::Image image = fonts.Render(mixed, Style(48));
        EXPECT_EQ(image.height, latin.height);
        // The x's sit at the left and right ends; their bottoms must be where they are alone.
        EXPECT_EQ(LeftInk(image, 10).bottom, FindInk(latin).bottom);
        // The other script's letter rests on the same line, give or take its overshoot.
        EXPECT_NEAR(FindInk(image).bottom, FindInk(latin).bottom, 3);
    }
}

// Ink in the columns [begin, begin + count) only.
InkBox ColumnInk(const qe::Image& image, int begin, int count) {
    qe::Image part = image;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (x < begin || x >= begin + count) part.At(x, y)[3] = 0;
    return FindInk(part);
}

TEST(Render, StackedMarksGrowTheLineAndLeaveTheBaselineInPlace) {
    // Marks stacked above or below rise past the font's ascent or descent, and the run's surface
    // grows at that end. The letters must stay on the baseline shared with the next run (here an
    // ideograph from another face), and nothing may be cut off.
    qe::FontLibrary& fonts = SharedFonts();
    const std::string above = "A\u0301\u0301\u0301", below = "x\u0323\u0323\u0323", han = "\u5E74";
    for (float size : {32.0f, 96.0f}) {
        SCOPED_TRACE(size);
        const int letter = FindInk(fonts.Render("A", Style(size))).right / 2;
        const int ideograph = FindInk(fonts.Render(han, Style(size))).Width() / 2;
        // Bottom of the first letter against the bottom of the ideograph at the end of the line.
        auto offset = [&](const std::string& text) {
            const qe::Image image = fonts.Render(text, Style(size));
            // Marks above reach the top row: the line grew to hold them.
            EXPECT_EQ(FindInk(image).top == 0, text.size() > 1 + han.size()) << text;
            return ColumnInk(image, 0, letter).bottom -
                   ColumnInk(image, image.width - ideograph, ideograph).bottom;
        };
        EXPECT_EQ(offset(above + han), offset("A" + han));
        EXPECT_EQ(offset(above + below + han), offset("A" + han));
        const qe::Image down = fonts.Render(below + han, Style(size));
        EXPECT_EQ(FindInk(down).bottom, down.height - 1);
        EXPECT_GT(down.height, fonts.Render("x" + han, Style(size)).height);
    }
}

TEST(Render, FallbackPicksTheFaceOfEachScript) {
    struct Case {
        std::string text;
        std::vector<std::vector<std::string>> faces;  // per line, per run
    };
    const Case cases[] = {
        {"Qarvel\n游戏类", {{"Noto Sans"}, {"Droid Sans Fallback"}}},
        {"Qarvel\nΠαιχνίδια", {{"Noto Sans"}, {"Noto Sans"}}},
        {"인터넷 ?", {{"Nanum Gothic"}}},
        {ReversedForDisplay("إنترنت ؟"), {{"Noto Sans Arabic"}}},
        // Faces without ASCII punctuation or digits hand them to the first face.
        {"อินเทอร์เน็ต ?", {{"Noto Sans Thai", "Noto Sans"}}},
        {ReversedForDisplay("חבילה 1 הושלמה"), {{"Noto Sans Hebrew", "Noto Sans", "Noto Sans Hebrew"}}},
        {"パッケージ1が完了しました", {{"Droid Sans Fallback", "Noto Sans", "Droid Sans Fallback"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::vector<std::string>> got;
        for (const auto& line : SharedFonts().Lines(c.text, Style())) {
            auto& names = got.emplace_back();
            for (const qe::TextRun& run : line)
                names.push_back(run.font);
        }
        EXPECT_EQ(got, c.faces);
    }
}

TEST(Render, WrappingMakesMoreLinesWithinTheWidth) {
    qe::FontLibrary& fonts = SharedFonts();
    const std::string texts[] = {"Podziel się z przyjaciółmi", "私たちを評価してください",
                                 ReversedForDisplay("شارك مع الاصدقاء"), "Anna meille arvosana"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        qe::TextStyle style = Style();
        const qe::TextSize single = fonts.Measure(text, style);
        for (bool outline : {false, true}) {
            style.outline = outline;
            style.wrapWidthPx = single.width * 2 / 3;
            const qe::TextSize wrapped = fonts.Measure(text, style);
            EXPECT_GE(fonts.Lines(text, style).size(), 2u);
            EXPECT_GT(wrapped.height, single.height + 20);
            EXPECT_LE(wrapped.width, style.wrapWidthPx);
        }
    }
    // A reversed right-to-left caption keeps its first word on the first line.
    qe::TextStyle narrow = Style();
    narrow.wrapWidthPx = std::max(fonts.Measure(ReversedForDisplay("الاصدقاء"), narrow).width,
                                  fonts.Measure(ReversedForDisplay("شارك مع"), narrow).width) +
                         4;
    const auto lines = fonts.Lines(ReversedForDisplay("شارك مع الاصدقاء"), narrow);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].back().text, "شارك مع");
    EXPECT_EQ(lines[1].back().text, "الاصدقاء");
}

TEST(Render, EachLineIsAligned) {
    qe::FontLibrary& fonts = SharedFonts();
    const std::string text = "Share With Friends!\nAge";
    for (qe::TextAlign align : {qe::TextAlign::Left, qe::TextAlign::Center, qe::TextAlign::Right}) {
        qe::TextStyle style = Style();
        style.align = align;
        const qe::Image image = fonts.Render(text, style);
        const InkBox wide = FindInk(image, 0, 0, image.height / 2);
        const InkBox shortLine = FindInk(image, 0, image.height / 2, image.height);
        ASSERT_FALSE(shortLine.Empty());
        ASSERT_LT(shortLine.Width() * 2, wide.Width());
        switch (align) {
            case qe::TextAlign::Left:
                EXPECT_NEAR(shortLine.left, wide.left, 2);
                break;
            case qe::TextAlign::Right:
                EXPECT_NEAR(shortLine.right, wide.right, 2);
                break;
            case qe::TextAlign::Center:
                EXPECT_NEAR(shortLine.left + shortLine.right, wide.left + wide.right, 4);
                break;
        }
    }
}

TEST(Render, LineSpacingScalesTheDistanceBetweenLines) {
    qe::FontLibrary& fonts = SharedFonts();
    qe::TextStyle style = Style();
    const int single = fonts.Measure("Qarvel", style).height;
    const int normal = fonts.Measure("Qarvel\nGames", style).height;
    style.lineSpacing = 2.0f;
    const int doubled = fonts.Measure("Qarvel\nGames", style).height;
    EXPECT_GT(normal, single);
    EXPECT_NEAR(doubled - normal, normal - single, 2);
}

TEST(Render, OutlineGrowsThePictureAndLiesUnderTheFill) {
    qe::FontLibrary& fonts = SharedFonts();
    for (const std::string& text :
         std::vector<std::string>{"Package 1 completed", "パッケージ1", ReversedForDisplay("مصباح يدوي")}) {
        SCOPED_TRACE(text);
        qe::TextStyle plain = Style(40);
        plain.r = 0xFF, plain.g = 0xC1, plain.b = 0x07;
        qe::TextStyle outlined = plain;
        outlined.outline = true;
        outlined.outlinePx = 3;
        outlined.outlineR = 0x10, outlined.outlineG = 0x20, outlined.outlineB = 0x30;
        const qe::Image a = fonts.Render(text, plain), b = fonts.Render(text, outlined);
        EXPECT_EQ(b.width, a.width + 6);
        EXPECT_EQ(b.height, a.height + 6);
        // The outline reaches about its width beyond the fill on every side, centred on it.
        const InkBox fill = FindInk(a), ring = FindInk(b);
        EXPECT_NEAR(ring.left, fill.left, 1);
        EXPECT_NEAR(ring.top, fill.top, 1);
        EXPECT_NEAR(ring.right, fill.right + 6, 1);
        EXPECT_NEAR(ring.bottom, fill.bottom + 6, 1);
        // Inside the letters the fill colour shows; around them, the outline colour.
        int inside = 0, around = 0;
        for (int y = 0; y < a.height; ++y) {
            for (int x = 0; x < a.width; ++x) {
                const std::uint8_t* p = b.At(x + 3, y + 3);
                if (a.At(x, y)[3] == 255) {
                    ++inside;
                    EXPECT_EQ(p[0], 0xFF);
                    EXPECT_EQ(p[2], 0x07);
                    EXPECT_EQ(p[3], 255);
                } else if (a.At(x, y)[3] == 0 && p[3] == 255) {
                    ++around;
                    EXPECT_EQ(p[0], 0x10);
                    EXPECT_EQ(p[2], 0x30);
                }
            }
        }
        EXPECT_GT(inside, 50);
        EXPECT_GT(around, 50);
    }
}

TEST(Render, ColourAndAlphaComeFromTheStyle) {
    qe::TextStyle style = Style();
    style.r = 0x26, style.g = 0x32, style.b = 0x38, style.a = 128;
    const qe::Image image = SharedFonts().Render("Age", style);
    int maxAlpha = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = image.At(x, y);
            maxAlpha = std::max<int>(maxAlpha, p[3]);
            // Clear and edge pixels keep the text colour, so scaling adds no dark fringe.
            EXPECT_EQ(p[0], 0x26);
            EXPECT_EQ(p[1], 0x32);
            EXPECT_EQ(p[2], 0x38);
        }
    }
    EXPECT_EQ(maxAlpha, 128);
}

TEST(Render, SizeAndWeightChangeThePicture) {
    qe::FontLibrary& fonts = SharedFonts();
    const qe::TextSize small = fonts.Measure("Mathematics", Style(20));
    const qe::TextSize large = fonts.Measure("Mathematics", Style(60));
    EXPECT_NEAR(static_cast<double>(large.height) / small.height, 3.0, 0.25);
    EXPECT_NEAR(static_cast<double>(large.width) / small.width, 3.0, 0.25);
    qe::TextStyle bold = Style(60);
    bold.bold = true;
    EXPECT_GT(fonts.Measure("Mathematics", bold).width, large.width);
    // CJK has no bold face of its own; it is emboldened rather than left thin.
    EXPECT_GT(InkPixels(fonts.Render("游戏类", bold)), InkPixels(fonts.Render("游戏类", Style(60))));
}

TEST(Render, ManySizesReuseABoundedSetOfOpenFonts) {
    // Four faces per size, thirty sizes: more fonts than stay open, so early ones are closed and
    // opened again on demand, drawing exactly as before.
    qe::FontLibrary fonts;
    const std::string text = "Age " + ReversedForDisplay("عمر") + " 年 인";
    const qe::Image first = fonts.Render(text, Style(12));
    for (int size = 13; size < 43; ++size)
        ASSERT_FALSE(fonts.Render(text, Style(static_cast<float>(size))).Empty());
    const qe::Image again = fonts.Render(text, Style(12));
    EXPECT_EQ(again.width, first.width);
    EXPECT_EQ(again.pixels, first.pixels);
}

TEST(Render, RememberedSizesAndWidthsAnswerAsTheyWouldAfresh) {
    // Sizes and run widths are remembered. Styles that differ in one thing that sizes the picture,
    // asked of one library in turn and of another in the opposite order, must each get their own
    // answer: one style taking another's would show as a difference between the two libraries.
    const std::string text = "Age of the course " + ReversedForDisplay("عمر") + " 12";
    std::vector<qe::TextStyle> styles;
    auto vary = [&](auto change) {
        qe::TextStyle s = Style(30);
        change(s);
        styles.push_back(s);
    };
    vary([](qe::TextStyle&) {});
    vary([](qe::TextStyle& s) { s.sizePx = 31; });
    vary([](qe::TextStyle& s) { s.bold = true; });
    vary([](qe::TextStyle& s) { s.wrapWidthPx = 150; });
    vary([](qe::TextStyle& s) {
        s.wrapWidthPx = 150;
        s.lineSpacing = 1.6f;
    });
    vary([](qe::TextStyle& s) {
        s.outline = true;
        s.outlinePx = 3;
    });
    qe::FontLibrary forwards, backwards;
    if (!forwards.Available()) GTEST_SKIP() << "no fonts on this machine";
    std::vector<qe::TextSize> sizes;
    std::vector<qe::Image> pictures;
    for (const qe::TextStyle& s : styles) {
        sizes.push_back(forwards.Measure(text, s));
        pictures.push_back(forwards.Render(text, s));
    }
    for (size_t i = styles.size(); i-- > 0;) {
        SCOPED_TRACE(i);
        EXPECT_EQ(backwards.Measure(text, styles[i]), sizes[i]);
        const qe::Image picture = backwards.Render(text, styles[i]);
        EXPECT_EQ(picture.width, pictures[i].width);
        EXPECT_EQ(picture.pixels, pictures[i].pixels);
        EXPECT_EQ(forwards.Measure(text, styles[i]), sizes[i]);
    }
    for (size_t i = 1; i < sizes.size(); ++i)
        EXPECT_NE(sizes[i], sizes[0]) << "style " << i << " sizes the picture differently";
}

TEST(Render, AFontSetToANewSizeDrawsAsOneOpenedAtIt) {
    // Once a few sizes of a face are open, the next size is set on one of them rather than opened:
    // a library that went through many sizes draws and measures as one that opens each size afresh.
    const std::string text = "Age 12 " + ReversedForDisplay("عمر") + " 年";
    auto variant = [](float size, int kind) {
        qe::TextStyle s = Style(size);
        s.bold = kind == 1;
        s.outline = kind == 2;
        s.outlinePx = 2;
        return s;
    };
    qe::FontLibrary cycled;
    if (!cycled.Available()) GTEST_SKIP() << "no fonts on this machine";
    for (int kind = 0; kind < 3; ++kind)
        for (int size = 14; size <= 40; size += 2)
            ASSERT_FALSE(cycled.Render(text, variant(static_cast<float>(size), kind)).Empty());
    qe::FontLibrary fresh;
    for (int kind = 0; kind < 3; ++kind)
        for (float size : {15.0f, 26.0f, 40.0f}) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << ", size " << size);
            const qe::Image expected = fresh.Render(text, variant(size, kind));
            const qe::Image drawn = cycled.Render(text, variant(size, kind));
            EXPECT_EQ(drawn.width, expected.width);
            EXPECT_EQ(drawn.pixels, expected.pixels);
            EXPECT_EQ(cycled.Measure(text, variant(size, kind)), fresh.Measure(text, variant(size, kind)));
        }
}

TEST(Render, MissingFontsGiveEmptyPicturesAndTheChainGoesOn) {
    const std::string junk = testing::TempDir() + "qarvel_not_a_font.ttf";
    std::ofstream(junk) << "this is not a font";
    {
        qe::FontLibrary none({{"Nowhere", {"/nonexistent/font.ttf", junk}, {}, false, {}}});
        EXPECT_FALSE(none.Available());
        EXPECT_FALSE(none.Provides('A'));
        EXPECT_TRUE(none.Render("Age", Style()).Empty());
        EXPECT_EQ(none.Measure("Age", Style()), (qe::TextSize{}));
        EXPECT_TRUE(none.Lines("Age", Style()).empty());
        qe::FontLibrary empty(std::vector<qe::FontFaceEntry>{});
        EXPECT_TRUE(empty.Render("Age", Style()).Empty());
    }
    {
        std::vector<qe::FontFaceEntry> chain = qe::DefaultFontChain();
        chain.insert(chain.begin(), qe::FontFaceEntry{"Nowhere", {"/nonexistent/font.ttf"}, {}, false, {}});
        qe::FontLibrary fonts(chain);
        ASSERT_TRUE(fonts.Available());
        EXPECT_EQ(fonts.Faces().front(), "Noto Sans");
        EXPECT_FALSE(fonts.Render("Age", Style()).Empty());
    }
    std::remove(junk.c_str());
}

// A face opens only when a text needs a letter the faces before it lack: a game in one language
// never reads the other scripts' files.
TEST(Render, FacesOpenWhenTheirScriptIsFirstNeeded) {
    qe::FontLibrary fonts;
    if (fonts.OpenedFaces().empty()) GTEST_SKIP() << "no fonts on this machine";
    using Names = std::vector<std::string>;
    EXPECT_EQ(fonts.OpenedFaces(), Names{"Noto Sans"}) << "only the first face at start";
    EXPECT_FALSE(
        fonts.Render("Gr\xC3\xBC\xC3\x9F Gott, \xCE\xB1\xCE\xB2 \xD0\xB4\xD0\xB0 12", Style()).Empty());
    fonts.Render("Bold", [] {
        qe::TextStyle bold = Style();
        bold.bold = true;
        return bold;
    }());
    EXPECT_EQ(fonts.OpenedFaces(), Names{"Noto Sans"})
        << "Latin, Greek, Cyrillic and bold need no other face";
    EXPECT_FALSE(fonts.Render("\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7", Style()).Empty());  // Arabic
    const Names opened = fonts.OpenedFaces();
    EXPECT_NE(std::find(opened.begin(), opened.end(), "Noto Sans Arabic"), opened.end());
    EXPECT_EQ(std::find(opened.begin(), opened.end(), "Noto Sans Thai"), opened.end())
        << "Thai is never needed";
}

TEST(Render, HostileInputHasASafeOutcome) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::string text;
        float size;
        int wrap;
        bool empty;
    };
    const Case cases[] = {
        {"empty text", "", 32, 0, true},
        {"NaN size", "Age", nan, 0, true},
        {"negative size", "Age", -5, 0, true},
        {"tiny size", "Age", 0.2f, 0, true},
        {"only line feeds", "\n\n", 32, 0, true},
        {"broken UTF-8", "\xFF\xC3 Age \xE2\x82", 32, 0, false},
        {"control characters", "\x01\x02\x1B[31mAge", 32, 0, false},
        {"negative wrap", "Share With Friends!", 32, -100, false},
        {"wrap narrower than a letter", "Share", 32, 1, false},
        {"huge size", "Age", 1e9f, 0, false},
        {"no glyph anywhere", "\U0010FFFD", 32, 0, false},
    };
    qe::FontLibrary& fonts = SharedFonts();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qe::TextStyle style = Style(c.size);
        style.wrapWidthPx = c.wrap;
        style.lineSpacing = nan;
        const qe::Image image = fonts.Render(c.text, style);
        EXPECT_EQ(image.Empty(), c.empty);
        EXPECT_EQ(fonts.Measure(c.text, style), (qe::TextSize{image.width, image.height}));
        EXPECT_LE(image.width, qe::FontLibrary::kMaxPictureSide);
        EXPECT_LE(image.height, qe::FontLibrary::kMaxPictureSide);
    }
    // A byte-order mark or direction marks from a text file draw nothing at all.
    EXPECT_EQ(fonts.Render("\uFEFFAge\u200F\u200E", Style()).pixels, fonts.Render("Age", Style()).pixels);
    // Every letter on its own line when the width is below one letter.
    qe::TextStyle narrow = Style();
    narrow.wrapWidthPx = 1;
    EXPECT_EQ(fonts.Lines("Share", narrow).size(), 5u);
}

TEST(Render, OversizedTextIsClippedToTheLargestPicture) {
    qe::FontLibrary& fonts = SharedFonts();
    std::string wide(3000, 'W');
    std::string tall;
    for (int i = 0; i < 3000; ++i)
        tall += "a\n";
    for (const std::string* text : {&wide, &tall}) {
        const qe::Image image = fonts.Render(*text, Style(text == &wide ? 512 : 32));
        ASSERT_FALSE(image.Empty());
        EXPECT_LE(image.width, qe::FontLibrary::kMaxPictureSide);
        EXPECT_LE(image.height, qe::FontLibrary::kMaxPictureSide);
        EXPECT_LE(static_cast<long long>(image.width) * image.height, qe::FontLibrary::kMaxPicturePixels);
        EXPECT_GT(std::max(image.width, image.height), qe::FontLibrary::kMaxPictureSide / 2);
    }
}

}  // namespace
}  // namespace qarvel_text_tests
