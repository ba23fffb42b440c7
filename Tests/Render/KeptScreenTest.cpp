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

constexpr int T = TileMask::kTile;
constexpr int kW = 10 * T, kH = 5 * T;
constexpr long long kTilePixels = T * T;

struct Picture {
    int id;
    std::uint64_t hash;
    PixelBox box;  // its draw call
    bool inLayer = false;
    PixelBox second{};      // a second draw call, when not empty
    bool perPixel = false;  // its draw call colours each pixel from that pixel alone
};

const void* Key(int id) {
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(id));
}

struct Frame {
    std::set<int> drawn;           // pictures whose draw call was made on screen
    std::set<int> secondsDrawn;    // pictures whose second draw call was made on screen
    std::vector<PixelBox> boxes;   // to present
    std::vector<PixelBox> washed;  // where the per-pixel call was drawn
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
            if (screen.BeginItem(Key(p.id), p.hash, true)) {
                if (screen.Touch(p.box, p.perPixel) && painting) {
                    f.drawn.insert(p.id);
                    if (p.perPixel) f.washed = screen.Redrawn(p.box);
                }
                if (!p.second.Empty() && screen.Touch(p.second) && painting) f.secondsDrawn.insert(p.id);
            }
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

// Ground in the still layer along the bottom two rows of tiles; a label over tiles 1-3 of row 1,
// the ball over tile 1 of it, a flag over tiles 8-9 of row 0.
std::vector<Picture> Scene() {
    return {{Ground, 1, {0, 3 * T, kW, kH}, true},
            {Label, 1, {T + 2, T + 2, 4 * T - 2, 2 * T - 2}},
            {Ball, 1, {T + 4, T + 4, T + T / 2, T + T / 2}},
            {Flag, 1, {8 * T + 4, 4, 9 * T + 10, T - 4}}};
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
        // Its old tile lies under the label, which is drawn again whole (row 1, tiles 1-4); the
        // label's other tiles come out as they were, so only the ball's two tiles are sent.
        {"the ball moves right",
         [](auto& s) {
             s[2].hash = 2;
             s[2].box = {4 * T + 4, T + 4, 4 * T + T / 2, T + T / 2};
         },
         false,
         {Label, Ball},
         2 * kTilePixels},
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

TEST(KeptScreenTest, AnUnchangedPictureIsDrawnAgainOnlyByTheDrawCallsOverWhatChanged) {
    // A banner drawn in two calls, its left end over tiles 1-2 of row 1 and its right end over tiles
    // 6-7; a drop falls past its left end, then past its right end.
    enum : int { Banner = 1, Drop };
    std::vector<Picture> pictures = {
        {Banner, 1, {T + 2, T + 2, 3 * T - 2, 2 * T - 2}, false, {6 * T + 2, T + 2, 8 * T - 2, 2 * T - 2}},
        {Drop, 1, {T + 4, 4, T + 8, T / 2}}};
    KeptScreen screen;
    Draw(screen, pictures, true);
    struct Step {
        PixelBox drop;
        bool left, right;  // which of the banner's calls are made again
        long long sent;    // tiles
    };
    // Row 0 tile 1 to row 1 tile 1: the left call (tiles 1-2) is made again; the drop's tiles change.
    // Then to row 1 tile 7: the left call again where the drop was, the right one where it is.
    for (const Step& step : {Step{{T + 4, T + 4, T + 8, T + T / 2}, true, false, 2},
                             Step{{7 * T + 4, T + 4, 7 * T + 8, T + T / 2}, true, true, 2}}) {
        pictures[1].hash++;
        pictures[1].box = step.drop;
        const Frame f = Draw(screen, pictures);
        EXPECT_EQ(f.drawn.count(Banner) == 1, step.left);
        EXPECT_EQ(f.secondsDrawn.count(Banner) == 1, step.right);
        EXPECT_EQ(f.Pixels(), step.sent * kTilePixels);
    }
}

TEST(KeptScreenTest, AFlatWashOverWhatChangedIsDrawnJustThereAndGrowsNothing) {
    // A wash over the whole screen and a drop falling under it from tile 1 of row 0 to tile 1 of
    // row 1. Drawn whole, the wash would make the whole screen drawn again.
    enum : int { Drop = 1, Wash };
    std::vector<Picture> pictures = {{Drop, 1, {T + 4, 4, T + 8, T / 2}},
                                     {Wash, 1, {0, 0, kW, kH}, false, {}, true}};
    KeptScreen screen;
    const Frame first = Draw(screen, pictures, true);
    EXPECT_EQ(first.washed, (std::vector<PixelBox>{{0, 0, kW, kH}})) << "a whole frame is washed whole";
    pictures[0].hash++;
    pictures[0].box = {T + 4, T + 4, T + 8, T + T / 2};
    const Frame f = Draw(screen, pictures);
    EXPECT_EQ(f.drawn, (std::set<int>{Drop, Wash}));
    EXPECT_EQ(f.washed, (std::vector<PixelBox>{{T, 0, 2 * T, 2 * T}}));
    EXPECT_EQ(f.Pixels(), 2 * kTilePixels);
    EXPECT_EQ(Draw(screen, pictures).Pixels(), 0) << "and then nothing";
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
    TileMask m(kW, kH - 3);       // the last row of tiles is cut short
    m.Add({0, 0, 2 * T, 2 * T});  // a 2 x 2 block
    m.Add({6 * T + 5, 4 * T + 1, 20 * T, 20 * T});
    m.Add({-50, -50, -1, -1});  // off screen
    const std::vector<PixelBox> boxes = m.Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], (PixelBox{0, 0, 2 * T, 2 * T}));
    EXPECT_EQ(boxes[1], (PixelBox{6 * T, 4 * T, kW, kH - 3}));
    EXPECT_TRUE(m.Touches({2 * T - 1, 2 * T - 1, 2 * T, 2 * T}));
    EXPECT_FALSE(m.Touches({2 * T, 0, 6 * T - 1, 4 * T - 1}));
}

TEST(KeptScreenTest, RectanglesCoverExactlyTheMarkedTilesOnce) {
    // A wide screen whose rows of tiles straddle the words they are kept in, marked in runs that
    // start and end on either side of those edges, and a row filled to its end.
    constexpr int kWide = 1600 - 5, kTall = 720;
    TileMask m(kWide, kTall);
    std::uint32_t seed = 7;
    for (int i = 0; i < 300; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const int x = static_cast<int>(seed >> 8) % kWide, y = static_cast<int>(seed >> 4) % kTall;
        m.Add({x, y, x + static_cast<int>(seed % 90), y + static_cast<int>((seed >> 12) % 60)});
    }
    m.Add({0, 5 * T, kWide, 6 * T});
    m.Add({kWide - 3, 0, kWide + 40, kTall});
    std::vector<int> covered(static_cast<size_t>(kWide) * kTall, 0);
    const std::vector<PixelBox> boxes = m.Boxes();
    for (const PixelBox& a : boxes)
        for (const PixelBox& b : boxes)
            if (a.y0 < b.y1 && b.y0 < a.y1) {
                EXPECT_NE(a.x1, b.x0) << "a run of tiles cut in two";
            }
    for (const PixelBox& b : boxes) {
        ASSERT_TRUE(b.x0 >= 0 && b.y0 >= 0 && b.x1 <= kWide && b.y1 <= kTall && !b.Empty());
        for (int y = b.y0; y < b.y1; ++y)
            for (int x = b.x0; x < b.x1; ++x)
                ++covered[static_cast<size_t>(y) * kWide + static_cast<size_t>(x)];
    }
    for (int y = 0; y < kTall; ++y)
        for (int x = 0; x < kWide; ++x) {
            const int n = covered[static_cast<size_t>(y) * kWide + static_cast<size_t>(x)];
            const bool marked = m.Touches({x, y, x + 1, y + 1});
            ASSERT_EQ(n, marked ? 1 : 0) << "at " << x << "," << y;
        }
}

}  // namespace
}  // namespace qe
