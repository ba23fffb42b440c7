/*
 * Checks generated sprites by reading their pixels back, four bytes each in the order red, green,
 * blue, alpha, with row 0 at the top. AllMakers puts the makers behind one size parameter, so the
 * general rules on size, ink, repeatability and unusable sizes run over one table. The later tests
 * build single sprites and probe chosen pixels or rows for colour, direction, tiling and variants.
 * No state is shared between the tests, as each builds its own images.
 */
#include "Engine/Render/Procedural/Sprites.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Engine/Render/Procedural/Canvas.h"
#include "Engine/Render/Procedural/Palette.h"
#include "Tests/Procedural/ImageProbe.h"

namespace qe::Procedural {
namespace {

struct Maker {
    std::string name;
    std::function<Image(int)> make;  // from one size parameter
    int width, height;               // expected size for px = 64 (0: same as px)
};

// The table is rebuilt on every call. Each lambda derives the maker's arguments from px and passes
// px or px * 2 as at least one size, so an unusable px stays unusable even where another side is
// divided, as in the raindrop, where 64 gives 8 by 64. A new entry has to keep to that, or the
// test of unusable sizes may fail.
std::vector<Maker> AllMakers() {
    return {
        {"ball", [](int px) { return MakeBall(px); }, 64, 64},
        {"flag", [](int px) { return MakeFlag(px); }, 32, 64},
        {"cup", [](int px) { return MakeCupInside(px, px + 10); }, 64, 74},
        {"cloud", [](int px) { return MakeCloud(px, 3); }, 64, 32},
        {"bird up", [](int px) { return MakeBird(px, 0); }, 64, 64},
        {"bird down", [](int px) { return MakeBird(px, 1); }, 64, 64},
        {"moon", [](int px) { return MakeMoon(px); }, 64, 64},
        {"snowflake", [](int px) { return MakeSnowflake(px); }, 64, 64},
        {"raindrop", [](int px) { return MakeRaindrop(px / 8, px); }, 8, 64},
        {"star dot", [](int px) { return MakeStarDot(px); }, 64, 64},
        {"star earned", [](int px) { return MakeStarBadge(px, true); }, 64, 64},
        {"star slot", [](int px) { return MakeStarBadge(px, false); }, 64, 64},
        {"water", [](int px) { return MakeWater(px, px / 2, 4); }, 64, 32},
        {"panel", [](int px) { return MakePanel(px * 2, px, 12); }, 128, 64},
        {"button", [](int px) { return MakeButton(px * 2, px, 12, Palette::kGrass); }, 128, 64},
        {"arrow shaft", [](int px) { return MakeArrowShaft(px / 4, px); }, 16, 64},
        {"arrow head", [](int px) { return MakeArrowHead(px); }, 64, 64},
        {"arrow bottom line", [](int px) { return MakeArrowBottomLine(px, px / 4); }, 64, 16},
        {"marker up", [](int px) { return MakeIndicatorMarker(px, true); }, 64, 64},
        {"marker down", [](int px) { return MakeIndicatorMarker(px, false); }, 64, 64},
        {"square", [](int px) { return MakeIndicatorSquare(px); }, 64, 64},
    };
}

TEST(SpritesTest, EverySpriteHasItsSizeInkAndSoftEdgesAndRepeatsExactly) {
    for (const Maker& m : AllMakers()) {
        const Image image = m.make(64);
        ASSERT_EQ(image.width, m.width) << m.name;
        ASSERT_EQ(image.height, m.height) << m.name;
        EXPECT_GT(Probe::InkArea(image), image.width * image.height * 0.03) << m.name;
        EXPECT_EQ(image.pixels, m.make(64).pixels) << m.name << " is not deterministic";
    }
    // Shapes with free-standing outlines are anti-aliased (panels, cup and shaft have straight edges on
    // the picture border or pixel grid by design).
    for (const char* name :
         {"ball", "flag", "cloud", "bird up", "moon", "star earned", "arrow head", "marker up"}) {
        for (const Maker& m : AllMakers()) {
            // Entries are picked by name, so a renaming in AllMakers has to be repeated in this
            // list for the check to run.
            if (m.name == name) {
                EXPECT_GT(Probe::CountPartialAlpha(m.make(64)), 20) << name;
            }
        }
    }
}

TEST(SpritesTest, UnusableSizesGiveEmptyPictures) {
    for (const Maker& m : AllMakers()) {
        // One bad side is enough: at px = 0 the cup is asked for 0 by 10 and must still come back
        // empty.
        EXPECT_TRUE(m.make(0).Empty()) << m.name;
        EXPECT_TRUE(m.make(-8).Empty()) << m.name;
        EXPECT_TRUE(m.make(kMaxImageSide + 8).Empty()) << m.name;
    }
}

TEST(SpritesTest, BallIsWhiteWithADarkerRim) {
    const int px = 96;
    const Image ball = MakeBall(px);
    const std::uint8_t* middle = ball.At(px / 2, px / 2);
    const std::uint8_t* rim = ball.At(px / 2, 2);  // inside the rim on the top edge
    EXPECT_GT(middle[0], 230);
    EXPECT_EQ(middle[3], 255);
    // The sum is an int, so it cannot wrap at 255; the rim must be at least 21 levels darker than
    // the middle.
    EXPECT_LT(rim[0] + 20, middle[0]);
    EXPECT_EQ(Probe::Alpha(ball, 0, 0), 0);
    const Probe::InkBox box = Probe::BoundsOfInk(ball);
    // A ball filling columns 0 to 95 has its centre at (0 + 95 + 1) / 2 = 48; the tolerance of 0.5
    // allows one pixel more or less on one side.
    EXPECT_NEAR(box.CentreX(), px * 0.5f, 0.5f);
    EXPECT_NEAR(box.CentreY(), px * 0.5f, 0.5f);
}

TEST(SpritesTest, FlagPoleFootIsWhereTheLayoutSays) {
    const Image flag = MakeFlag(200);
    const int poleX = static_cast<int>(flag.width * kFlagPoleX);
    const std::uint8_t* foot = flag.At(poleX, flag.height - 1);
    EXPECT_EQ(foot[3], 255);
    EXPECT_NEAR(foot[0], Palette::kFlagPole.r, 4);
    EXPECT_NEAR(foot[2], Palette::kFlagPole.b, 4);
    // Only the pole reaches the bottom row.
    EXPECT_EQ(Probe::Alpha(flag, flag.width - 2, flag.height - 1), 0);
    // The cloth is red and near the top.
    const std::uint8_t* cloth = flag.At(flag.width / 2, flag.height / 6);
    EXPECT_EQ(cloth[3], 255);
    EXPECT_GT(cloth[0], 200);
    EXPECT_LT(cloth[1], 80);
}

TEST(SpritesTest, ArrowShaftStretchesWithoutVisibleEnds) {
    const Image shaft = MakeArrowShaft(20, 50);
    for (int y = 1; y < shaft.height; ++y) {
        // Row 0 is the reference, and each further row must match its 20 * 4 = 80 bytes exactly. A
        // cap or shading at either end would be smeared when the picture is stretched lengthwise.
        ASSERT_TRUE(std::equal(shaft.At(0, y), shaft.At(0, y) + shaft.width * 4, shaft.At(0, 0)))
            << "row " << y;
    }
    EXPECT_EQ(Probe::Alpha(shaft, 0, 0), 0);  // soft sides are inside the picture
    EXPECT_EQ(Probe::Alpha(shaft, 10, 0), 255);
}

TEST(SpritesTest, PointedSpritesPointTheRightWay) {
    auto widthOfRow = [](const Image& image, int y) {
        int n = 0;
        for (int x = 0; x < image.width; ++x)
            n += Probe::Alpha(image, x, y) > 127;
        return n;
    };
    const Image head = MakeArrowHead(64);
    const Probe::InkBox hb = Probe::BoundsOfInk(head);
    // Rows grow downwards, so a narrower row near the top means the head points up. Staying 4 rows
    // inside the box keeps away from the tip and the base edge, where soft or rounded corners
    // could distort the count.
    EXPECT_LT(widthOfRow(head, hb.y0 + 4), widthOfRow(head, hb.y1 - 4));

    const Image up = MakeIndicatorMarker(64, true), down = MakeIndicatorMarker(64, false);
    const Probe::InkBox ub = Probe::BoundsOfInk(up);
    EXPECT_LT(widthOfRow(up, ub.y0 + 3), widthOfRow(up, ub.y1 - 3));
    // The down marker is the up marker upside down.
    for (int y = 0; y < 64; ++y) {
        // Row y is compared with row 63 - y, for example 3 with 60; a difference of 2 levels is
        // allowed for rounding.
        for (int x = 0; x < 64; ++x)
            ASSERT_NEAR(Probe::Alpha(up, x, y), Probe::Alpha(down, x, 63 - y), 2);
    }
}

TEST(SpritesTest, VariantsDiffer) {
    EXPECT_NE(MakeBird(64, 0).pixels, MakeBird(64, 1).pixels);
    EXPECT_EQ(MakeBird(64, 2).pixels, MakeBird(64, 0).pixels);  // frames cycle
    EXPECT_NE(MakeCloud(120, 1).pixels, MakeCloud(120, 2).pixels);
    EXPECT_NE(MakeStarBadge(64, true).pixels, MakeStarBadge(64, false).pixels);
    EXPECT_NE(MakeWater(64, 32, 1).pixels, MakeWater(64, 32, 2).pixels);
}

TEST(SpritesTest, WaterTilesAlongItsLength) {
    for (int w : {64, 100, 256}) {
        const Image water = MakeWater(w, 48, 9);
        // False selects columns, the direction in which the water repeats. The width 100 shows
        // that tiling does not need a power of two.
        EXPECT_LT(Probe::SeamRatio(water, false), 1.6) << w;
        EXPECT_EQ(Probe::Alpha(water, w / 2, 0), 0) << "the sky shows above the waves";
        EXPECT_GT(Probe::Alpha(water, w / 2, 47), 200);
    }
}

TEST(SpritesTest, PanelAndButtonColours) {
    const Image panel = MakePanel(200, 100, 20);
    const std::uint8_t* mid = panel.At(100, 50);
    EXPECT_EQ(mid[0], 255);
    EXPECT_EQ(mid[3], Palette::kPanel.a);
    EXPECT_EQ(Probe::Alpha(panel, 0, 0), 0);  // rounded corner
    // The straight top edge lies exactly on the picture border, so its first row already has the
    // panel's full alpha.
    EXPECT_EQ(Probe::Alpha(panel, 100, 0), Palette::kPanel.a);

    const Rgba colour = Rgba::Hex(0x42A5F5);
    const Image button = MakeButton(200, 80, 16, colour);
    const std::uint8_t* face = button.At(100, 30);
    const std::uint8_t* lip = button.At(100, 79);
    EXPECT_EQ(face[0], colour.r);
    EXPECT_EQ(face[1], colour.g);
    EXPECT_EQ(face[2], colour.b);
    // Blue is this colour's strongest channel, 0xF5 = 245, so a darker lip shows clearly there.
    EXPECT_LT(lip[2], face[2]);
    EXPECT_EQ(lip[3], 255);
}

}  // namespace
}  // namespace qe::Procedural
