// The strength label beside the press point: clear of the arrow at every angle and length, wholly on
// screen, and near the finger, on every screen shape and for presses anywhere, edges included.
#include <gtest/gtest.h>

#include <cmath>

#include "Assets/Scripts/ScriptsMain/ForceLabelPlacement.h"

namespace qarvel::test {
namespace {

using Arrow = ForceLabelPlacement::Arrow;

// ForceLabelPlacement::Centre answers with a centre, while Overlaps and the screen bounds need a
// rectangle kept by its lowest corner, so half the size is taken off each axis.
qe::Rect RectAround(qe::Vector2 c, qe::Vector2 size) {
    return {c.x - size.x / 2, c.y - size.y / 2, size.x, size.y};
}

TEST(ForceLabelPlacement, ClearOfTheArrowOnScreenAndNearThePressEverywhere) {
    constexpr float kGap = 10;
    const qe::Vector2 screens[] = {{1600, 720}, {1920, 1080}, {1440, 1080}, {800, 360}};
    // Four screen shapes, nine presses, three lengths and 24 angles make 2592 placements. Every
    // one must pass the same checks, so a change that helps one corner can't quietly spoil
    // another.
    for (qe::Vector2 screen : screens) {
        // The label and arrow at the scene's sizes for this screen: 16.7 world units across.
        const float ppu = screen.x / 16.7f;
        // Label and arrow scale with the screen's width. At 1600 pixels one unit is about 95.8
        // pixels, which gives a label of roughly 56 by 28 and a half width of about 18.
        const qe::Vector2 label{0.58f * ppu, 0.29f * ppu};
        const float halfWidth = 0.19f * ppu;
        const float edge = 2;  // presses right up to the screen's edges
        const qe::Vector2 anchors[] = {
            {screen.x / 2, screen.y / 2},
            {edge, screen.y / 2},
            {screen.x - edge, screen.y / 2},
            {screen.x / 2, edge},
            {screen.x / 2, screen.y - edge},
            {edge, edge},
            {screen.x - edge, screen.y - edge},
            {edge, screen.y - edge},
            {screen.x - edge, edge},
        };
        for (qe::Vector2 anchor : anchors) {
            for (float length : {1.02f * ppu, 2.0f * ppu, 3.5f * ppu}) {
                for (int degrees = 0; degrees < 360; degrees += 15) {
                    // The factor is pi / 180, turning degrees into the radians that cos and sin
                    // take, so the direction has length 1.
                    const float a = static_cast<float>(degrees) * 0.017453292f;
                    const Arrow arrow{anchor, {std::cos(a), std::sin(a)}, length, halfWidth};
                    const qe::Vector2 c = ForceLabelPlacement::Centre(arrow, label, screen, kGap);
                    const qe::Rect r = RectAround(c, label);
                    SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y << " press " << anchor.x
                                                    << "," << anchor.y << " length " << length << " at "
                                                    << degrees << " deg: label at " << c.x << "," << c.y);
                    // The label was placed with a gap of 10 but is tested with 9.5. The half pixel
                    // absorbs float rounding when the label sits exactly at the gap.
                    EXPECT_FALSE(ForceLabelPlacement::Overlaps(r, arrow, kGap - 0.5f));
                    EXPECT_GE(r.xMin(), -0.01f);
                    EXPECT_GE(r.yMin(), -0.01f);
                    EXPECT_LE(r.xMax(), screen.x + 0.01f);
                    EXPECT_LE(r.yMax(), screen.y + 0.01f);
                    // Near the finger: beside the press point, a little farther only in a corner.
                    const bool corner = (anchor.x < 10 || anchor.x > screen.x - 10) &&
                                        (anchor.y < 10 || anchor.y > screen.y - 10);
                    const float diagonal = std::hypot(label.x, label.y);
                    // The limit is one label diagonal plus the arrow's half width, the gap and 4
                    // pixels of slack. On the 1600 screen that is about 62 + 18 + 10 + 4 = 94
                    // pixels, and about 156 in a corner, where two sides are closed to the label.
                    const float reach = (corner ? 2 : 1) * diagonal + halfWidth + kGap + 4;
                    EXPECT_LE((c - anchor).Magnitude(), reach);
                }
            }
        }
    }
}

TEST(ForceLabelPlacement, PrefersTheArrowsUpperSide) {
    const qe::Vector2 screen{1600, 720}, label{60, 30};
    struct Case {
        const char* name;
        qe::Vector2 direction;
        bool above, left;
    };
    // A vertical arrow has no upper side, so the left is expected whether it points up or down.
    // The direction with x = -2e-7 stands for an upright drag after rounding: so small an error
    // must not throw the label to the other side.
    const Case cases[] = {
        {"level right: above", {1, 0}, true, false},
        {"level left: above", {-1, 0}, true, false},
        {"straight up: on the left", {0, 1}, false, true},
        {"straight up to rounding: still on the left", {-2e-7f, 1}, false, true},
        {"straight down: on the left", {0, -1}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Arrow arrow{{800, 360}, c.direction, 200, 18};
        const qe::Vector2 centre = ForceLabelPlacement::Centre(arrow, label, screen, 10);
        if (c.above) {
            // 15 is half the label's height, so the whole label lies above the arrow's axis, not
            // just its centre.
            EXPECT_GT(centre.y, 360 + 15);
            EXPECT_NEAR(centre.x, 800, 1);
        }
        if (c.left) {
            // 30 is half the label's width, which puts its right edge left of the press point as
            // well.
            EXPECT_LT(centre.x, 800 - 30);
            EXPECT_NEAR(centre.y, 360, 1);
        }
    }
}

}  // namespace
}  // namespace qarvel::test
