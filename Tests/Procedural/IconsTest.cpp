#include "Engine/Render/Procedural/Icons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "Engine/Render/Procedural/Canvas.h"
#include "Tests/Procedural/ImageProbe.h"

namespace qe::Procedural {
namespace {

TEST(IconsTest, EveryIconIsInkedCentredAndUnclippedAtSmallAndLargeSizes) {
    for (IconId id : AllIcons()) {
        for (int px : {24, 256}) {
            const Image icon = MakeIcon(id, px);
            const std::string what = std::string(IconName(id)) + " at " + std::to_string(px);
            ASSERT_EQ(icon.width, px) << what;
            ASSERT_EQ(icon.height, px) << what;
            const Probe::InkBox box = Probe::BoundsOfInk(icon);
            ASSERT_FALSE(box.Empty()) << what;
            // Centred: both the ink's bounds and its centre of mass sit near the middle.
            const float tolerance = std::max(1.5f, px * 0.05f);
            EXPECT_NEAR(box.CentreX(), px * 0.5f, tolerance) << what;
            EXPECT_NEAR(box.CentreY(), px * 0.5f, tolerance) << what;
            const Probe::Point c = Probe::InkCentroid(icon);
            EXPECT_NEAR(c.x, px * 0.5, px * 0.1) << what;
            EXPECT_NEAR(c.y, px * 0.5, px * 0.1) << what;
            // Big enough to read, and nothing cut off at the picture's edge.
            const int w = box.x1 - box.x0 + 1, h = box.y1 - box.y0 + 1;
            EXPECT_GE(std::max(w, h), px * 0.5f) << what;
            EXPECT_GE(std::min(w, h), px * 0.3f) << what;
            for (int i = 0; i < px; ++i) {
                ASSERT_EQ(Probe::Alpha(icon, i, 0) + Probe::Alpha(icon, i, px - 1) +
                              Probe::Alpha(icon, 0, i) + Probe::Alpha(icon, px - 1, i),
                          0)
                    << what << " touches the edge at " << i;
            }
            // Anti-aliased edges.
            EXPECT_GT(Probe::CountPartialAlpha(icon), px / 2) << what;
        }
    }
}

// The design scales as a whole: lines thicken with the size, so the share of inked area stays the same.
TEST(IconsTest, InkShareIsTheSameAtEverySize) {
    for (IconId id : AllIcons()) {
        const double small = Probe::InkArea(MakeIcon(id, 24)) / (24.0 * 24.0);
        const double large = Probe::InkArea(MakeIcon(id, 240)) / (240.0 * 240.0);
        EXPECT_NEAR(small, large, large * 0.08) << IconName(id);
        EXPECT_GT(large, 0.06) << IconName(id);
        EXPECT_LT(large, 0.6) << IconName(id);
    }
}

TEST(IconsTest, LinesHaveTheHouseStrokeWeight) {
    // The menu icon's three bars, crossed by the middle column: each as thick as one stroke.
    const int px = 240;
    const Image menu = MakeIcon(IconId::Menu, px);
    double column = 0;
    for (int y = 0; y < px; ++y)
        column += Probe::Alpha(menu, px / 2, y) / 255.0;
    EXPECT_NEAR(column, 3 * kIconStroke * px / kIconGrid, 1.0);
}

TEST(IconsTest, IconsAreDistinctAndNamedUniquely) {
    std::set<std::vector<std::uint8_t>> pictures;
    std::set<std::string> names;
    for (IconId id : AllIcons()) {
        EXPECT_TRUE(pictures.insert(MakeIcon(id, 48).pixels).second)
            << IconName(id) << " repeats another icon";
        EXPECT_TRUE(names.insert(IconName(id)).second) << IconName(id);
        EXPECT_NE(std::string(IconName(id)), "unknown");
    }
}

TEST(IconsTest, IconTakesTheAskedColourAndStaysTheSame) {
    const Rgba colour = Rgba::Hex(0x90A4AE);
    const Image a = MakeIcon(IconId::Padlock, 64, colour);
    for (size_t i = 0; i < a.pixels.size(); i += 4) {
        // Transparent pixels carry the colour too, so filtered edges never darken.
        ASSERT_EQ(a.pixels[i], colour.r);
        ASSERT_EQ(a.pixels[i + 1], colour.g);
        ASSERT_EQ(a.pixels[i + 2], colour.b);
    }
    EXPECT_EQ(a.pixels, MakeIcon(IconId::Padlock, 64, colour).pixels);
}

TEST(IconsTest, UnusableSizesGiveAnEmptyPicture) {
    for (int px : {0, -24, kMaxImageSide + 1})
        EXPECT_TRUE(MakeIcon(IconId::Play, px).Empty()) << px;
    EXPECT_TRUE(IconShape(IconId::Play, 0).IsEmpty());
    const Image one = MakeIcon(IconId::Play, 1);
    EXPECT_EQ(one.width, 1);
}

}  // namespace
}  // namespace qe::Procedural
