// What a kept screen redraws: where changed pictures were and are, grown by the unchanged pictures
// that overlap them, and everything when it cannot tell.
#include "Engine/Render/KeptScreen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace qe {
namespace {

constexpr int kW = 320, kH = 160;  // 10 x 5 tiles of 32 pixels
constexpr long long kTilePixels = 32 * 32;

struct Picture {
    int id;
    std::uint64_t hash;
    PixelBox box;  // its one draw call
    bool inLayer = false;
};

const void* Key(int id) {
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(id));
}

struct Frame {
    std::set<int> drawn;          // pictures whose draw call was made on screen
    std::vector<PixelBox> boxes;  // to present
    long long Pixels() const {
        long long n = 0;
        for (const PixelBox& b : boxes)
            n += static_cast<long long>(b.Width()) * b.Height();
        return n;
    }
};

// One frame of `pictures` in order, drawn as the render system draws it: the layer's pictures first
// (drawn into it when `layerRedrawn`), then a plan pass when the screen allows, then the paint.
Frame Draw(KeptScreen& screen, const std::vector<Picture>& pictures, bool layerRedrawn = false,
           bool strayDraw = false) {
    Frame f;
    screen.Begin(kW, kH, false);
    const bool planning = screen.CurrentPass() == KeptScreen::Pass::Plan;
    for (const Picture& p : pictures)
        if (p.inLayer) {
            screen.LayerItem(Key(p.id), p.hash, true, layerRedrawn);
            if (layerRedrawn) screen.Touch(p.box);
            screen.EndItem();
        }
    auto pass = [&] {
        for (const Picture& p : pictures) {
            if (p.inLayer) continue;
            const bool painting = screen.CurrentPass() == KeptScreen::Pass::Paint;
            if (screen.BeginItem(Key(p.id), p.hash, true) && screen.Touch(p.box) && painting)
                f.drawn.insert(p.id);
            screen.EndItem();
        }
        if (strayDraw) screen.Touch({0, 0, 4, 4});
    };
    pass();
    if (planning) {
        screen.Settle();
        pass();
    }
    f.boxes = screen.End();
    return f;
}

enum : int { Ground = 1, Label, Ball, Flag };

// Ground in the still layer along the bottom; a label, the ball over it, a far flag.
std::vector<Picture> Scene() {
    return {{Ground, 1, {0, 96, kW, kH}, true},
            {Label, 1, {40, 40, 100, 60}},
            {Ball, 1, {50, 50, 60, 60}},
            {Flag, 1, {280, 10, 300, 30}}};
}

TEST(KeptScreenTest, RedrawsWhereChangedPicturesWereAndAreWithWhatOverlapsThem) {
    struct Case {
        const char* what;
        std::function<void(std::vector<Picture>&)> change;
        bool layerRedrawn;
        std::set<int> drawn;
        long long pixels;
    };
    const std::vector<Case> cases = {
        {"nothing", [](auto&) {}, false, {}, 0},
        // Its old tile lies under the label, which is drawn again whole: row 1, tiles 1-4.
        {"the ball moves right",
         [](auto& s) {
             s[2].hash = 2;
             s[2].box = {150, 50, 160, 60};
         },
         false,
         {Label, Ball},
         4 * kTilePixels},
        {"the label goes", [](auto& s) { s.erase(s.begin() + 1); }, false, {Ball}, 3 * kTilePixels},
        {"the flag turns red", [](auto& s) { s[3].hash = 2; }, false, {Flag}, 2 * kTilePixels},
        // The layer puts the ground back; nothing on screen lies over it.
        {"the ground changes", [](auto& s) { s[0].hash = 2; }, true, {}, 2 * 10 * kTilePixels},
        {"the layer is drawn again unchanged", [](auto&) {}, true, {}, 0},
        {"the ball goes under the label",
         [](auto& s) { std::swap(s[1], s[2]); },
         false,
         {Label, Ball, Flag},
         kW * kH},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeptScreen screen;
        std::vector<Picture> pictures = Scene();
        const Frame first = Draw(screen, pictures, true);
        EXPECT_EQ(first.drawn, (std::set<int>{Label, Ball, Flag}));
        EXPECT_EQ(first.Pixels(), kW * kH) << "the first frame is drawn whole";
        c.change(pictures);
        const Frame f = Draw(screen, pictures, c.layerRedrawn);
        EXPECT_EQ(f.drawn, c.drawn);
        EXPECT_EQ(f.Pixels(), c.pixels);
    }
}

TEST(KeptScreenTest, WhatItCannotFollowMakesTheNextFrameWhole) {
    struct Case {
        const char* what;
        std::function<void(KeptScreen&)> before;  // between the first frame and the second
        bool strayDraw;                           // in the first frame
    };
    const std::vector<Case> cases = {
        {"a draw call of no picture", [](KeptScreen&) {}, true},
        {"a forgotten screen", [](KeptScreen& s) { s.Forget(); }, false},
        {"a new size", [](KeptScreen& s) { s.Begin(kW + 1, kH, false), s.End(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeptScreen screen;
        Draw(screen, Scene(), true, c.strayDraw);
        c.before(screen);
        const Frame next = Draw(screen, Scene(), true);
        EXPECT_EQ(next.Pixels(), kW * kH);
        EXPECT_EQ(next.drawn, (std::set<int>{Label, Ball, Flag}));
        EXPECT_EQ(Draw(screen, Scene()).Pixels(), 0) << "and then nothing";
    }
}

TEST(KeptScreenTest, TilesComeOutAsFewRectanglesInsideTheScreen) {
    TileMask m(kW, kH - 10);  // the last row of tiles is cut short
    m.Add({0, 0, 64, 64});    // a 2 x 2 block
    m.Add({200, 140, 400, 400});
    m.Add({-50, -50, -1, -1});  // off screen
    const std::vector<PixelBox> boxes = m.Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], (PixelBox{0, 0, 64, 64}));
    EXPECT_EQ(boxes[1], (PixelBox{192, 128, kW, kH - 10}));
    EXPECT_TRUE(m.Touches({63, 63, 64, 64}));
    EXPECT_FALSE(m.Touches({64, 0, 190, 127}));
}

}  // namespace
}  // namespace qe
