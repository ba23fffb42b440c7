/*
 * Draws shapes, blends, tiles and copies into small images and checks the resulting pixels, by
 * value or by summed area. Colours use straight alpha, not multiplied into the channels, and
 * shapes are sampled at pixel centres, half a pixel in from the corner. Expected numbers come from
 * geometry where possible; the shape fill is also compared with a slow loop that blends one pixel
 * at a time.
 */
#include "Engine/Render/Procedural/Canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "Tests/Procedural/ImageProbe.h"

namespace qe::Procedural {
namespace {

Rgba PixelAt(const Image& image, int x, int y) {
    const std::uint8_t* p = image.At(x, y);
    return {p[0], p[1], p[2], p[3]};
}

struct BlendCase {
    std::string name;
    Rgba under, over;
    float coverage;
    Rgba expected;
};

TEST(CanvasTest, BlendOverInStraightAlpha) {
    // The translucent case worked through: both alphas are about 0.502, so the result's alpha is
    // 0.502 + 0.502 * 0.498 = 0.752, or 192. Red gets a share of 0.502 / 0.752, which is 170, and
    // blue the remaining third, 85.
    const std::vector<BlendCase> cases{
        {"opaque replaces", Rgba::Hex(0x102030), Rgba::Hex(0xA0B0C0), 1, Rgba::Hex(0xA0B0C0)},
        {"half white over black", Rgba::Hex(0x000000), Rgba::Hex(0xFFFFFF, 128), 1, Rgba::Hex(0x808080)},
        {"coverage scales alpha", Rgba::Hex(0x000000), Rgba::Hex(0xFFFFFF), 0.5f, Rgba::Hex(0x808080)},
        // Over nothing the colour stays exact: no darkening towards the empty pixel's black.
        {"over transparent keeps colour", Rgba::Hex(0x000000, 0), Rgba::Hex(0xE53935, 100), 1,
         Rgba::Hex(0xE53935, 100)},
        {"translucent over translucent", Rgba::Hex(0x0000FF, 128), Rgba::Hex(0xFF0000, 128), 1,
         Rgba{170, 0, 85, 192}},
        {"no coverage, no change", Rgba::Hex(0x123456, 77), Rgba::Hex(0xFFFFFF), 0, Rgba::Hex(0x123456, 77)},
    };
    for (const BlendCase& c : cases) {
        Image image = NewImage(1, 1, c.under);
        BlendOver(image, 0, 0, c.over, c.coverage);
        const Rgba got = PixelAt(image, 0, 0);
        // One step of slack per channel allows for rounding to 8 bits.
        EXPECT_NEAR(got.r, c.expected.r, 1) << c.name;
        EXPECT_NEAR(got.g, c.expected.g, 1) << c.name;
        EXPECT_NEAR(got.b, c.expected.b, 1) << c.name;
        EXPECT_NEAR(got.a, c.expected.a, 1) << c.name;
    }
}

TEST(CanvasTest, LerpTowardsTransparentDoesNotDarken) {
    // A plain average would halve red from 229 to about 115. Weighting by alpha gives the
    // transparent end no say in the colour, so just alpha falls, to 128.
    const Rgba mid = Lerp(Rgba::Hex(0xE53935), Rgba::Hex(0x000000, 0), 0.5f);
    EXPECT_EQ(mid, Rgba::Hex(0xE53935, 128));
}

TEST(CanvasTest, CircleIsAntiAliasedAndCoversItsArea) {
    for (float r : {3.3f, 10.7f, 41.2f}) {
        const int size = static_cast<int>(r * 2) + 8;
        Image image = NewImage(size, size);
        // The centre is off the pixel grid, so the edge crosses pixels differently on each side.
        // The image leaves over 3 pixels free all round, so nothing is clipped from the area.
        FillCircle(image, {size * 0.5f + 0.3f, size * 0.5f - 0.2f}, r, Rgba::Hex(0xFFFFFF));
        const double area = std::numbers::pi * r * r;
        EXPECT_NEAR(Probe::InkArea(image), area, area * 0.01 + 0.5) << r;
        // Edge pixels are partly covered, all the way round; the middle is solid, the corners empty.
        EXPECT_GT(Probe::CountPartialAlpha(image), static_cast<int>(2 * r * 2)) << r;
        EXPECT_EQ(Probe::Alpha(image, size / 2, size / 2), 255) << r;
        EXPECT_EQ(Probe::Alpha(image, 0, 0), 0) << r;
    }
}

TEST(CanvasTest, PixelAlignedRectIsCrispAndHalfPixelRectIsHalfCovered) {
    Image aligned = NewImage(10, 10);
    // The rectangle is given by its edges, not by width and height: 2 to 6 by 2 to 8 covers 24
    // whole pixels.
    FillRoundedRect(aligned, {2, 2, 6, 8}, 0, Rgba::Hex(0xFFFFFF));
    EXPECT_EQ(Probe::CountPartialAlpha(aligned), 0);
    EXPECT_DOUBLE_EQ(Probe::InkArea(aligned), 24.0);

    Image half = NewImage(10, 10);
    FillRoundedRect(half, {2.5f, 0, 6, 10}, 0, Rgba::Hex(0xFFFFFF));
    for (int y = 0; y < 10; ++y) {
        EXPECT_NEAR(Probe::Alpha(half, 2, y), 128, 1) << y;
        EXPECT_EQ(Probe::Alpha(half, 3, y), 255) << y;
    }
}

TEST(CanvasTest, SoftFillFadesGraduallyAndEraseCutsThrough) {
    Image soft = NewImage(64, 64);
    // The fade is centred on the edge: radius 16 and softness 12 put it between 10 and 22 from the
    // centre. The three pixels checked after the loop lie about 8.5, 18.5 and 23.5 away, so they
    // are full, partial and empty.
    FillSoft(soft, Circle({32, 32}, 16), Rgba::Hex(0x000000), 12);
    // Alpha falls monotonically from the inside to the outside over about the softness.
    int previous = 256;
    for (int x = 32; x < 64; ++x) {
        const int a = Probe::Alpha(soft, x, 32);
        EXPECT_LE(a, previous) << x;
        previous = a;
    }
    EXPECT_EQ(Probe::Alpha(soft, 32 + 8, 32), 255);
    EXPECT_GT(Probe::Alpha(soft, 32 + 18, 32), 0);
    EXPECT_LT(Probe::Alpha(soft, 32 + 18, 32), 255);
    EXPECT_EQ(Probe::Alpha(soft, 32 + 23, 32), 0);

    Image cut = NewImage(20, 20, Rgba::Hex(0x5DBB63));
    Erase(cut, Circle({10, 10}, 4));
    EXPECT_EQ(Probe::Alpha(cut, 10, 10), 0);
    EXPECT_EQ(Probe::Alpha(cut, 1, 1), 255);
    // From 400 opaque pixels, the loss must equal the area of a disc of radius 4, about 50.3.
    EXPECT_NEAR(20 * 20 - Probe::InkArea(cut), std::numbers::pi * 16, 0.6);
}

// Filling skips and block-fills runs of pixels that the distance proves outside or inside; the result
// must equal asking every pixel.
TEST(CanvasTest, FillMatchesAPixelByPixelReference) {
    // The list mixes long solid runs, very thin parts, holes that interrupt a run and a scaled
    // shape, whose distances must be scaled too.
    const std::vector<std::pair<std::string, Shape>> shapes{
        {"large rounded rect", RoundedRect({3.3f, 2.1f, 190.4f, 95.7f}, 24)},
        {"thin ellipse", Ellipse({100, 50}, {95, 6})},
        {"tall ellipse", Ellipse({100, 50}, {9, 48})},
        {"ring", Ring({100, 50}, 40, 3)},
        {"star with a hole", Subtract(Star({100, 52}, 5, 46, 0.4f), Circle({100, 52}, 12))},
        {"arc", Arc({90, 60}, 30, 120, 250, 7)},
        {"scaled rotated polygon", Scale(Rotate(Polygon({{2, 2}, {20, 4}, {9, 15}}), 33, {9, 9}), 4.5f)},
    };
    const int w = 200, h = 100;
    // Being translucent, the colour would show up a pixel blended twice.
    const Rgba colour = Rgba::Hex(0x5DBB63, 200);
    for (const auto& [name, shape] : shapes) {
        for (float softness : {0.0f, 9.0f}) {
            Image fast = NewImage(w, h, Rgba::Hex(0x8FD3F4));
            Image slow = fast;
            if (softness > 0) {
                FillSoft(fast, shape, colour, softness);
            } else {
                Fill(fast, shape, colour);
            }
            const float half = softness * 0.5f;
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    const float d = shape.DistanceAt({x + 0.5f, y + 0.5f});
                    float c = Coverage(d);
                    if (softness > 0) {
                        // This is a smoothstep across the softness. With softness 9, a distance of
                        // -4.5 gives coverage 1, 0 gives 0.5 and 4.5 gives 0. A softness of 0
                        // would divide by zero, so the hard fill uses Coverage alone.
                        const float t = std::clamp((d + half) / softness, 0.0f, 1.0f);
                        c = 1.0f - t * t * (3.0f - 2.0f * t);
                    }
                    BlendOver(slow, x, y, colour, c);
                }
            }
            // The match is exact, with no slack for rounding, so a shortcut must blend precisely
            // as single pixels do.
            EXPECT_EQ(fast.pixels, slow.pixels) << name << " softness " << softness;
        }
    }
}

TEST(CanvasTest, TiledFillWrapsAroundBothEdges) {
    // A disc centred on the corner shows a quarter in each of the four corners, and loses nothing.
    Image image = NewImage(32, 24);
    FillTiled(image, Circle({0, 0}, 5), Rgba::Hex(0xFFFFFF));
    EXPECT_NEAR(Probe::InkArea(image), std::numbers::pi * 25, 0.5);
    for (int d = 0; d < 5; ++d) {
        // Pixel d has its centre at d + 0.5 and pixel 31 - d at 31.5 - d, which wraps to -(d +
        // 0.5), so both lie equally far from the disc's centre.
        EXPECT_EQ(Probe::Alpha(image, d, 0), Probe::Alpha(image, 31 - d, 0)) << d;
        EXPECT_EQ(Probe::Alpha(image, 0, d), Probe::Alpha(image, 0, 23 - d)) << d;
        EXPECT_EQ(Probe::Alpha(image, d, d), Probe::Alpha(image, 31 - d, 23 - d)) << d;
    }
    EXPECT_EQ(Probe::Alpha(image, 16, 12), 0);
}

TEST(CanvasTest, BlitClipsAtEveryEdge) {
    Image src = NewImage(4, 4, Rgba::Hex(0xFF0000));
    // The first two offsets leave a 2 by 2 piece in opposite corners, the next two miss the
    // picture entirely, and the last fits wholly inside.
    for (auto [x, y] : std::vector<std::pair<int, int>>{{-2, -2}, {8, 8}, {-10, 0}, {0, 100}, {2, 3}}) {
        Image dst = NewImage(10, 10, Rgba::Hex(0x0000FF));
        Blit(dst, src, x, y);
        for (int j = 0; j < 10; ++j) {
            for (int i = 0; i < 10; ++i) {
                const bool inside = i >= x && i < x + 4 && j >= y && j < y + 4;
                EXPECT_EQ(PixelAt(dst, i, j), inside ? Rgba::Hex(0xFF0000) : Rgba::Hex(0x0000FF))
                    << x << "," << y << " at " << i << "," << j;
            }
        }
    }
}

TEST(CanvasTest, SizesOutsideTheLimitGiveAnEmptyPicture) {
    // Zero, negative and one past the limit are refused alike, with no pixels stored; the limit
    // itself is valid.
    for (auto [w, h] : std::vector<std::pair<int, int>>{{0, 10}, {10, 0}, {-5, 5}, {kMaxImageSide + 1, 1}}) {
        EXPECT_TRUE(NewImage(w, h).Empty()) << w << "x" << h;
        EXPECT_TRUE(NewImage(w, h).pixels.empty()) << w << "x" << h;
    }
    EXPECT_TRUE(ValidSize(1, kMaxImageSide));
    // Drawing on an empty picture is harmless.
    Image empty;
    FillCircle(empty, {0, 0}, 5, Rgba::Hex(0xFFFFFF));
    Blit(empty, NewImage(2, 2, Rgba::Hex(0xFFFFFF)), 0, 0);
    EXPECT_TRUE(empty.Empty());
}

}  // namespace
}  // namespace qe::Procedural
