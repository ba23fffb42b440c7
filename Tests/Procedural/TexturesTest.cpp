/*
 * Checks generated textures through statistics rather than stored pictures: average colour, spread
 * of brightness, seams between opposite edges and the course from row to row. Measure gives
 * whole-picture figures, while small lambdas average single rows where position matters. The
 * limits leave room for grain and dither but not for a clearly wrong colour or a visible seam.
 * Equal arguments must give equal pixels, which also keeps these limits from failing at random.
 */
#include "Engine/Render/Procedural/Textures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Engine/Render/Procedural/Canvas.h"
#include "Engine/Render/Procedural/Palette.h"
#include "Tests/Procedural/ImageProbe.h"

namespace qe::Procedural {
namespace {

struct Stats {
    double mean[4] = {0, 0, 0, 0};
    double lumaSpread = 0;  // standard deviation of luminance
};

Stats Measure(const Image& image) {
    Stats s;
    const double n = image.width * image.height;
    double sum = 0, sum2 = 0;
    for (size_t i = 0; i < image.pixels.size(); i += 4) {
        for (int c = 0; c < 4; ++c)
            s.mean[c] += image.pixels[i + c] / n;
        // The weights add up to 1, so luminance stays on the 0 to 255 scale of the channels.
        const double l =
            0.2126 * image.pixels[i] + 0.7152 * image.pixels[i + 1] + 0.0722 * image.pixels[i + 2];
        sum += l;
        sum2 += l * l;
    }
    // Variance is the mean of the squares minus the square of the mean. For a flat picture
    // rounding can leave that a hair below zero, and the clamp keeps sqrt from returning NaN.
    s.lumaSpread = std::sqrt(std::max(0.0, sum2 / n - (sum / n) * (sum / n)));
    return s;
}

TEST(TexturesTest, EarthTilesSeamlesslyInBothDirections) {
    for (int px : {32, 64, 100, 256}) {
        for (std::uint32_t seed : {0u, 7u, 123456u}) {
            const Image earth = EarthGrain(px, seed);
            ASSERT_EQ(earth.width, px);
            ASSERT_EQ(earth.height, px);
            EXPECT_LT(Probe::SeamRatio(earth, false), 1.6) << px << " seed " << seed << " left/right";
            EXPECT_LT(Probe::SeamRatio(earth, true), 1.6) << px << " seed " << seed << " top/bottom";
        }
    }
}

TEST(TexturesTest, EarthIsTheHouseBrownWithALowContrastGrain) {
    const Image earth = EarthGrain(128, 3);
    const Stats s = Measure(earth);
    EXPECT_NEAR(s.mean[0], Palette::kEarth.r, 6);
    EXPECT_NEAR(s.mean[1], Palette::kEarth.g, 6);
    EXPECT_NEAR(s.mean[2], Palette::kEarth.b, 6);
    // The exact comparison works because 255 / (128 * 128) has no rounding error in binary. The
    // grass test relies on the same: 255 / (96 * 40) is 17 / 256. Another size may need a
    // tolerance.
    EXPECT_EQ(s.mean[3], 255);  // the ground is opaque
    EXPECT_GT(s.lumaSpread, 1.0) << "there is a grain at all";
    EXPECT_LT(s.lumaSpread, 8.0) << "but a quiet one";
}

TEST(TexturesTest, GrassBandTilesAlongTheSurfaceAndDarkensBelow) {
    for (int w : {48, 96, 200}) {
        const Image grass = GrassBand(w, 24, 5);
        EXPECT_LT(Probe::SeamRatio(grass, false), 1.6) << w;
    }
    const Image grass = GrassBand(96, 40, 5);
    // Averages the green channel alone, the one compared with the grass green below.
    auto rowLuma = [&](int y) {
        double sum = 0;
        for (int x = 0; x < grass.width; ++x)
            sum += grass.At(x, y)[1];
        return sum / grass.width;
    };
    EXPECT_GT(rowLuma(0), rowLuma(20)) << "a light lip on top";
    EXPECT_LT(rowLuma(39), rowLuma(20) - 20) << "a darker lower edge";
    EXPECT_NEAR(rowLuma(20), Palette::kGrass.g, 8);
    EXPECT_EQ(Measure(grass).mean[3], 255);
}

TEST(TexturesTest, StarFieldIsWhiteDotsOnTransparent) {
    const Image stars = StarField(256, 128, 60, 2);
    const Stats s = Measure(stars);
    // Over 256 * 128 pixels a mean alpha of 0.3 is worth about 39 fully lit pixels; 40 is about 16
    // percent cover.
    EXPECT_GT(s.mean[3], 0.3);
    EXPECT_LT(s.mean[3], 40);
    int lit = 0, full = 0;
    for (size_t i = 0; i < stars.pixels.size(); i += 4) {
        // Red is 255 in transparent pixels too, so blending with neighbours does not darken a
        // star's edge.
        ASSERT_EQ(stars.pixels[i], 255);
        lit += stars.pixels[i + 3] > 0;
        full += stars.pixels[i + 3] > 200;
    }
    EXPECT_GT(lit, 60);
    EXPECT_GT(full, 3) << "some stars are bright";
    EXPECT_TRUE(StarField(64, 64, 0, 1).pixels == NewImage(64, 64, Palette::kWhite.Faded(0)).pixels);
}

TEST(TexturesTest, GradientsRunFromTopToBottomWithoutBanding) {
    const Rgba top = Rgba::Hex(0x00083C), bottom = Rgba::Hex(0x0317B8);
    const Image g = VerticalGradient(40, 300, top, bottom);
    auto mean = [&](int y, int c) {
        double sum = 0;
        for (int x = 0; x < g.width; ++x)
            sum += g.At(x, y)[c];
        return sum / g.width;
    };
    EXPECT_NEAR(mean(0, 2), top.b, 1.0);
    EXPECT_NEAR(mean(299, 2), bottom.b, 1.0);
    for (int y = 1; y < 300; ++y) {
        EXPECT_GE(mean(y, 2) + 0.6, mean(y - 1, 2)) << y;  // monotone within the dither
        for (int x = 0; x < g.width; ++x) {
            // Blue goes from 60 to 184, so row 150 should be 60 + 124 * 150 / 299 = 122.2. Dither
            // may then choose 122 or 123, and no other whole value is within 1.
            const double ideal = top.b + (bottom.b - top.b) * (y / 299.0);
            ASSERT_NEAR(g.At(x, y)[2], ideal, 1.0) << x << "," << y;
        }
    }

    const Image ramp = AlphaRamp(8, 100, 0, 1);
    EXPECT_EQ(ramp.At(3, 0)[3], 0);
    EXPECT_EQ(ramp.At(3, 99)[3], 255);
    for (size_t i = 0; i < ramp.pixels.size(); i += 4)
        ASSERT_EQ(ramp.pixels[i], 255);

    const Image sky = SkyGradient(16, 100, Palette::kSky);
    EXPECT_LT(sky.At(0, 0)[1], Palette::kSky.g);   // deeper at the top
    EXPECT_GT(sky.At(0, 99)[1], Palette::kSky.g);  // paler at the horizon
}

TEST(TexturesTest, SameArgumentsSamePixelsOtherSeedOtherPixels) {
    const std::vector<std::pair<std::string, std::function<Image(std::uint32_t)>>> makers{
        {"earth", [](std::uint32_t s) { return EarthGrain(64, s); }},
        {"grass", [](std::uint32_t s) { return GrassBand(64, 16, s); }},
        {"stars", [](std::uint32_t s) { return StarField(64, 64, 20, s); }},
    };
    for (const auto& [name, make] : makers) {
        // Both calls run afresh, so hidden state carried from one to the next would show here.
        EXPECT_EQ(make(42).pixels, make(42).pixels) << name;
        EXPECT_NE(make(42).pixels, make(43).pixels) << name;
    }
}

TEST(TexturesTest, UnusableSizesGiveEmptyPictures) {
    EXPECT_TRUE(EarthGrain(0, 1).Empty());
    EXPECT_TRUE(EarthGrain(kMaxImageSide + 1, 1).Empty());
    EXPECT_TRUE(GrassBand(64, -1, 1).Empty());
    EXPECT_TRUE(VerticalGradient(0, 10, {}, {}).Empty());
    EXPECT_TRUE(StarField(10, 0, 5, 1).Empty());
    // One pixel is the smallest usable size and must still give a picture.
    EXPECT_EQ(EarthGrain(1, 1).width, 1);
}

}  // namespace
}  // namespace qe::Procedural
