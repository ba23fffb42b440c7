// The caption cache: one picture per text and look, fresh pictures when the look changes, and a
// bounded size with the least recently used pictures dropped first.
#include <gtest/gtest.h>

#include "Engine/UI/Text/TextCache.h"
#include "Tests/Text/TextTestSupport.h"

namespace qarvel_text_tests {
namespace {

TEST(TextCache, SameKeySamePictureAndAnyVisibleChangeRendersAgain) {
    qe::TextCache cache(SharedFonts());
    qe::TextStyle style;
    const auto first = cache.Get("Rate Us", style);
    ASSERT_FALSE(first->Empty());
    EXPECT_EQ(cache.Get("Rate Us", style), first);

    // A size that rounds to the same pixels draws the same picture.
    qe::TextStyle near = style;
    near.sizePx += 0.2f;
    EXPECT_EQ(cache.Get("Rate Us", near), first);

    struct Change {
        const char* name;
        void (*apply)(qe::TextStyle&);
    };
    const Change changes[] = {
        {"colour", [](qe::TextStyle& s) { s.r = 0xE5, s.g = 0x39, s.b = 0x35; }},
        {"alpha", [](qe::TextStyle& s) { s.a = 100; }},
        {"size", [](qe::TextStyle& s) { s.sizePx = 48; }},
        {"weight", [](qe::TextStyle& s) { s.bold = true; }},
        {"outline", [](qe::TextStyle& s) { s.outline = true; }},
        {"wrapping", [](qe::TextStyle& s) { s.wrapWidthPx = 60; }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        qe::TextStyle changed = style;
        change.apply(changed);
        const auto other = cache.Get("Rate Us", changed);
        EXPECT_NE(other, first);
        EXPECT_NE(other->pixels, first->pixels);
        EXPECT_EQ(cache.Get("Rate Us", changed), other);
    }
    EXPECT_NE(cache.Get("Rate us", style), first);
    EXPECT_EQ(cache.Get("Rate Us", style), first);  // still cached after all that
}

TEST(TextCache, RecolouringChangesThePixelsToTheNewColour) {
    qe::TextCache cache(SharedFonts());
    qe::TextStyle red;
    red.r = 0xE5, red.g = 0x39, red.b = 0x35;
    const auto picture = cache.Get("Share", red);
    int solid = 0;
    for (int y = 0; y < picture->height; ++y) {
        for (int x = 0; x < picture->width; ++x) {
            const std::uint8_t* p = picture->At(x, y);
            if (p[3] != 255) continue;
            ++solid;
            EXPECT_EQ(p[0], 0xE5);
            EXPECT_EQ(p[1], 0x39);
        }
    }
    EXPECT_GT(solid, 0);
}

TEST(TextCache, LeastRecentlyUsedPicturesAreDroppedFirst) {
    qe::TextCache cache(SharedFonts(), 2);
    qe::TextStyle style;
    const auto a = cache.Get("Age", style);
    const auto b = cache.Get("Share", style);
    EXPECT_EQ(cache.Get("Age", style), a);  // "Share" is now the oldest
    const auto c = cache.Get("Rate Us", style);
    EXPECT_EQ(cache.Size(), 2u);
    EXPECT_EQ(cache.Get("Age", style), a);
    EXPECT_EQ(cache.Get("Rate Us", style), c);
    const auto b2 = cache.Get("Share", style);
    EXPECT_NE(b2, b);  // rendered again
    EXPECT_EQ(b2->pixels, b->pixels);
    EXPECT_FALSE(b->Empty());  // the dropped picture is still whole for whoever holds it
}

TEST(TextCache, ByteBudgetKeepsOnlyWhatFits) {
    qe::TextCache cache(SharedFonts(), 100, 1);
    qe::TextStyle style;
    const auto a = cache.Get("Age", style);
    EXPECT_EQ(cache.Size(), 1u);  // the newest picture stays even alone over budget
    const auto b = cache.Get("Share", style);
    EXPECT_EQ(cache.Size(), 1u);
    EXPECT_EQ(cache.Get("Share", style), b);
    EXPECT_NE(cache.Get("Age", style), a);
    EXPECT_EQ(cache.Bytes(), cache.Get("Age", style)->pixels.size() + sizeof(qe::Image));
    cache.Clear();
    EXPECT_EQ(cache.Size(), 0u);
    EXPECT_EQ(cache.Bytes(), 0u);
}

TEST(TextCache, WithoutFontsEveryPictureIsEmptyButPresent) {
    qe::FontLibrary none(std::vector<qe::FontFaceEntry>{});
    qe::TextCache cache(none);
    const auto picture = cache.Get("Age", qe::TextStyle{});
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->Empty());
}

}  // namespace
}  // namespace qarvel_text_tests
