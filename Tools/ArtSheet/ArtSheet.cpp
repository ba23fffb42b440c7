// art_sheet [out.png [x y w h zoom]]: draws every icon, sprite and texture on the house sky, plus a small
// mock-up of a course, into one PNG. Look at it after changing any art. With a region, writes only that
// part of the sheet, magnified zoom times with square pixels, to inspect edges.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Engine/Render/Procedural/Canvas.h"
#include "Engine/Render/Procedural/Icons.h"
#include "Engine/Render/Procedural/Palette.h"
#include "Engine/Render/Procedural/Sprites.h"
#include "Engine/Render/Procedural/Textures.h"
#include "Tools/Common/PngFile.h"

namespace P = qe::Procedural;
namespace Pal = qe::Procedural::Palette;
using qe::Vector2;

namespace {

constexpr int kSheetWidth = 1800;
constexpr int kGap = 16;

// Lays pictures out left to right in rows.
class Layout {
public:
    explicit Layout(qe::Image& sheet) : sheet_(sheet) {}
    void Put(const qe::Image& image) {
        // Wraps when the right edge would pass 1784, which keeps a gap at the sheet's edge. Icons
        // of 96 pixels advance by 112, so the fifteenth ends at 1680 and the sixteenth, which
        // would end at 1792, starts a new row.
        if (x_ + image.width > kSheetWidth - kGap) NewRow();
        P::Blit(sheet_, image, x_, y_);
        x_ += image.width + kGap;
        rowHeight_ = std::max(rowHeight_, image.height);
    }
    // Moves down by the tallest picture of the row plus a gap. On a row that is still empty the
    // height is 0, so the call adds just the gap.
    void NewRow() {
        y_ += rowHeight_ + kGap;
        x_ = kGap;
        rowHeight_ = 0;
    }
    void Section() {
        NewRow();
        y_ += kGap;
    }
    int X() const { return x_; }
    int Y() const { return y_; }

private:
    qe::Image& sheet_;
    // Top-left corner for the next picture, and the height of the tallest one placed in the
    // current row so far.
    int x_ = kGap, y_ = kGap, rowHeight_ = 0;
};

// Copies touch without a gap, so a tile whose opposite edges don't match shows a visible seam.
qe::Image Tiled(const qe::Image& tile, int nx, int ny) {
    qe::Image out = P::NewImage(tile.width * nx, tile.height * ny);
    for (int j = 0; j < ny; ++j) {
        for (int i = 0; i < nx; ++i)
            P::Blit(out, tile, i * tile.width, j * tile.height);
    }
    return out;
}

// The icon takes 62% of the button and sits slightly above the middle. At 72 pixels the icon is
// 45, the padding 13 and the lift 72 / 28 = 2, so it lands at (13, 11); below 28 pixels there is
// no lift.
qe::Image OnButton(P::IconId id, int px, P::Rgba colour) {
    qe::Image button = P::MakeButton(px, px, px * 0.22f, colour);
    const int icon = static_cast<int>(std::lround(px * 0.62f));
    const int pad = (px - icon) / 2;
    P::Blit(button, P::MakeIcon(id, icon), pad, pad - px / 28);
    return button;
}

// A small course: sky, ground with grass and a cup, ball, flag, cloud, bird and the aiming arrow.
qe::Image MockCourse(int w, int h) {
    qe::Image scene = P::SkyGradient(w, h, Pal::kSky);
    // Nearly all sizes below are multiples of this unit, so the scene keeps its proportions at any
    // width: about 59.9 pixels at width 1000 and 24 at width 400.
    const float unit = static_cast<float>(w) / 16.7f;
    const int tile = static_cast<int>(std::lround(unit));
    const qe::Image earth = P::EarthGrain(tile, 7);
    const int grassPx = std::max(2, static_cast<int>(std::lround(unit * 0.16f)));
    const qe::Image grass = P::GrassBand(tile, grassPx, 7);
    // A gentle hill, flattened around the cup on the right.
    const float cupX = w * 0.74f, cupW = unit * 0.34f, cupD = unit * 0.44f;
    // y grows downwards, so subtracting the sine raises the ground: from 0.7h at the left edge up
    // to 0.56h near the middle, then back to about 0.68h at the right.
    auto hill = [&](float x) { return h * 0.7f - std::sin(x / w * 3.0f) * h * 0.14f; };
    const float rim = hill(cupX);
    auto surface = [&](float x) { return std::fabs(x - cupX) < unit * 0.7f ? rim : hill(x); };
    auto inCup = [&](float x) { return std::fabs(x - cupX) < cupW * 0.5f; };
    // The cup goes in before the ground. In its columns the ground starts only at the cup's floor,
    // so the inside stays visible, and the spare pixel on each side is covered by the neighbouring
    // earth.
    P::Blit(scene,
            P::MakeCupInside(static_cast<int>(std::ceil(cupW)) + 2, static_cast<int>(std::ceil(cupD)) + 2),
            static_cast<int>(cupX - cupW * 0.5f) - 1, static_cast<int>(rim));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float fx = x + 0.5f, fy = y + 0.5f;
            const float top = inCup(fx) ? rim + cupD : surface(fx);
            // Signed distance from the surface to the pixel's centre, positive below ground. Half
            // a pixel or more above it the ground covers nothing, so the pixel keeps what was
            // drawn before.
            const float depth = fy - top;
            if (depth <= -0.5f) continue;
            const std::uint8_t* e = earth.At(x % earth.width, y % earth.height);
            P::Rgba c{e[0], e[1], e[2], e[3]};
            if (depth < grassPx && !inCup(fx)) {
                // Sample the band across its height between rows, as a textured strip mesh would.
                const float v = std::clamp(depth - 0.5f, 0.0f, grassPx - 1.0f);
                const int r0 = static_cast<int>(v), r1 = std::min(grassPx - 1, r0 + 1);
                const std::uint8_t* a = grass.At(x % grass.width, r0);
                const std::uint8_t* b = grass.At(x % grass.width, r1);
                c = P::Lerp({a[0], a[1], a[2], a[3]}, {b[0], b[1], b[2], b[3]}, v - r0);
            }
            // Uses the depth as coverage to smooth the edge: a pixel centre 0.25 above the surface
            // gets 25% ground, and from 0.5 below it the ground is opaque.
            P::BlendOver(scene, x, y, c, std::clamp(depth + 0.5f, 0.0f, 1.0f));
        }
    }
    // Placed by its pole, not its left edge: the pole lies at the fraction kFlagPoleX of the
    // picture's width and is set just right of the cup, with its foot on the rim.
    const qe::Image flag = P::MakeFlag(static_cast<int>(unit * 1.6f));
    P::Blit(scene, flag, static_cast<int>(cupX + cupW * 0.5f + unit * 0.06f - flag.width * P::kFlagPoleX),
            static_cast<int>(rim) - flag.height);
    const int ballPx = static_cast<int>(unit * 0.26f);
    const float teeX = w * 0.12f;
    P::Blit(scene, P::MakeBall(ballPx), static_cast<int>(teeX), static_cast<int>(surface(teeX) - ballPx));
    P::Blit(scene, P::MakeCloud(static_cast<int>(unit * 2.4f), 1), w / 5, h / 10);
    P::Blit(scene, P::MakeCloud(static_cast<int>(unit * 1.7f), 2), w * 3 / 5, h / 6);
    P::Blit(scene, P::MakeBird(static_cast<int>(unit * 0.6f), 0), w / 2, h / 4);
    // Arrow: bottom line, shaft and head stacked upwards from the ball, as the aim shows them.
    const int aw = static_cast<int>(unit * 0.16f);
    // ax and ay are the ball's centre; all arrow parts are placed from it, so they follow when the
    // ball moves.
    const int halfBall = ballPx / 2;
    const int ax = static_cast<int>(teeX + static_cast<float>(halfBall));
    const int ay = static_cast<int>(surface(teeX) - static_cast<float>(halfBall));
    qe::Image shaft = P::MakeArrowShaft(aw, static_cast<int>(unit * 1.6f));
    qe::Image head = P::MakeArrowHead(static_cast<int>(unit * 0.5f));
    // Half of 0.45 units centres the line on the ball. At width 1000 its top is at ay - 28 and the
    // shaft ends at ay - 29, so the two stay separate parts.
    P::Blit(scene, P::MakeArrowBottomLine(static_cast<int>(unit * 0.45f), aw),
            ax - static_cast<int>(unit * 0.225f), ay - static_cast<int>(unit * 0.475f));
    P::Blit(scene, shaft, ax - aw / 2, ay - static_cast<int>(unit * 0.5f) - shaft.height);
    // The 2 pixels lower the head onto the top of the shaft, so that no gap shows between them.
    P::Blit(scene, head, ax - head.width / 2,
            ay - static_cast<int>(unit * 0.5f) - shaft.height - head.height + 2);
    // Top bar: menu and restart buttons, the course label replaced by the infinity sign.
    const int b = static_cast<int>(unit * 0.9f);
    P::Blit(scene, OnButton(P::IconId::Pause, b, Pal::kText.Faded(0.55f)), kGap, kGap);
    P::Blit(scene, OnButton(P::IconId::Help, b, Pal::kText.Faded(0.55f)), kGap * 2 + b, kGap);
    P::Blit(scene, P::MakeIcon(P::IconId::Infinity, b), w / 2 - b / 2, kGap);
    // The off-screen indicator at the top edge.
    P::Blit(scene, P::MakeIndicatorMarker(b / 2, true), static_cast<int>(w * 0.4f), 4);
    return scene;
}

// The origin is clamped first and the size then cut to what remains, so 100 columns asked for at x
// 1750 of an 1800-wide sheet become 50. An origin at or past the right or bottom edge leaves an
// empty image, which main reports.
qe::Image Zoomed(const qe::Image& src, int x, int y, int w, int h, int zoom) {
    x = std::clamp(x, 0, src.width);
    y = std::clamp(y, 0, src.height);
    w = std::min(w, src.width - x);
    h = std::min(h, src.height - y);
    qe::Image out = P::NewImage(w * zoom, h * zoom);
    for (int j = 0; j < out.height; ++j) {
        for (int i = 0; i < out.width; ++i)
            std::copy_n(src.At(x + i / zoom, y + j / zoom), 4, out.At(i, j));
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string out = argc > 1 ? argv[1] : "art_sheet.png";
    // A working area that is trimmed at the end. Layout doesn't check this height and the trim
    // can't exceed it, so raise it if added art needs more than 2600 rows.
    qe::Image sheet = P::NewImage(kSheetWidth, 2600, Pal::kSky);
    Layout layout(sheet);

    for (int px : {24, 48, 96}) {
        for (P::IconId id : P::AllIcons())
            layout.Put(P::MakeIcon(id, px));
        layout.NewRow();
    }
    const P::Rgba buttonColours[] = {Pal::kGrass, Pal::kFlag, Pal::kStar, P::Rgba::Hex(0x42A5F5),
                                     Pal::kDisabled};
    int k = 0;
    // Cycles through the button colours, the sixth icon starting again with the first. The 5 must
    // stay equal to the number of entries in buttonColours.
    for (P::IconId id : P::AllIcons())
        layout.Put(OnButton(id, 72, buttonColours[k++ % 5]));
    layout.NewRow();
    for (P::IconId id : P::AllIcons())
        layout.Put(P::MakeIcon(id, 48, Pal::kText));
    layout.Section();

    for (int px : {16, 32, 64, 128})
        layout.Put(P::MakeBall(px));
    layout.Put(P::MakeFlag(200));
    layout.Put(P::MakeFlag(60));
    layout.Put(P::MakeCupInside(68, 88));
    for (int s = 0; s < 3; ++s)
        layout.Put(P::MakeCloud(260 - s * 60, static_cast<std::uint32_t>(s)));
    layout.NewRow();
    for (int px : {32, 64, 128}) {
        layout.Put(P::MakeBird(px, 0));
        layout.Put(P::MakeBird(px, 1));
    }
    layout.Put(P::MakeMoon(160));
    layout.Put(P::MakeMoon(48));
    for (int px : {8, 16, 32})
        layout.Put(P::MakeSnowflake(px));
    for (int px : {10, 20})
        layout.Put(P::MakeRaindrop(px / 3 + 2, px * 4));
    for (int px : {8, 16, 32, 64})
        layout.Put(P::MakeStarDot(px));
    layout.NewRow();
    {
        // Built as a picture of its own and then placed as one, so the positions below are
        // relative to the panel's corner.
        qe::Image panel = P::MakePanel(520, 260, 28);
        for (int i = 0; i < 3; ++i)
            P::Blit(panel, P::MakeStarBadge(110, i < 2), 60 + i * 140, 30);
        P::Blit(panel, P::MakeButton(150, 64, 20, Pal::kGrass), 40, 170);
        // Centred across its button: 40 + 150 / 2 and 93 + 44 / 2 are both 115. Vertically it sits
        // 2 pixels above the middle; the restart icon follows the same sums around x 405.
        P::Blit(panel, P::MakeIcon(P::IconId::Next, 44), 93, 178);
        P::Blit(panel, P::MakeButton(150, 64, 20, P::Rgba::Hex(0x42A5F5)), 330, 170);
        P::Blit(panel, P::MakeIcon(P::IconId::Restart, 44), 383, 178);
        layout.Put(panel);
    }
    {
        // A course button of the menu: number plate with a padlock, and one with stars.
        qe::Image locked = P::MakeButton(120, 120, 24, Pal::kWhite);
        P::Blit(locked, P::MakeIcon(P::IconId::Padlock, 56, Pal::kDisabled), 32, 28);
        layout.Put(locked);
        qe::Image done = P::MakeButton(120, 120, 24, Pal::kWhite);
        for (int i = 0; i < 3; ++i)
            P::Blit(done, P::MakeStarBadge(30, i < 2), 15 + i * 31, 80);
        layout.Put(done);
    }
    layout.Put(Tiled(P::MakeWater(160, 90, 3), 2, 1));
    layout.NewRow();
    layout.Put(P::MakeArrowShaft(24, 120));
    layout.Put(P::MakeArrowHead(64));
    layout.Put(P::MakeArrowBottomLine(72, 24));
    layout.Put(P::MakeIndicatorMarker(48, true));
    layout.Put(P::MakeIndicatorMarker(48, false));
    layout.Put(P::MakeIndicatorSquare(48));
    layout.Put(P::AlphaRamp(60, 120, 0, 1));
    layout.Put(P::AlphaRamp(60, 120, 1, 0));
    layout.Section();

    // Textures tiled to show the seams (or their absence).
    layout.Put(Tiled(P::EarthGrain(128, 1), 3, 2));
    layout.Put(Tiled(P::EarthGrain(48, 1), 4, 4));
    {
        qe::Image ground = Tiled(P::EarthGrain(96, 2), 4, 2);
        // The grass tile has the same width and repeat count as the earth, so the band spans the
        // whole 384 pixels and its seams fall on those of the earth.
        P::Blit(ground, Tiled(P::GrassBand(96, 18, 2), 4, 1), 0, 0);
        layout.Put(ground);
    }
    layout.NewRow();
    {
        qe::Image night = P::VerticalGradient(480, 240, P::Rgba::Hex(0x00083C), P::Rgba::Hex(0x0317B8));
        // Two tiles of 240 fill the 480-wide sky exactly; the moon comes afterwards so that it
        // covers the stars behind it.
        P::Blit(night, Tiled(P::StarField(240, 240, 90, 5), 2, 1), 0, 0);
        P::Blit(night, P::MakeMoon(90), 360, 20);
        layout.Put(night);
        qe::Image dusk = P::VerticalGradient(480, 240, P::Rgba::Hex(0x144CA5), P::Rgba::Hex(0xDB70FE));
        P::Blit(dusk, Tiled(P::StarField(240, 240, 70, 9), 2, 1), 0, 0);
        layout.Put(dusk);
        layout.Put(P::SkyGradient(240, 240, Pal::kSky));
        layout.Put(P::SkyGradient(240, 240, P::Rgba::Hex(0x95A9BA)));
    }
    layout.Section();
    layout.Put(MockCourse(1000, 450));
    {
        // The same course shapes at phone size, to judge readability at arm's length.
        layout.Put(MockCourse(400, 180));
    }
    // Y() is the top of the current row, so the last row must be closed first; otherwise the trim
    // below would cut off the mock courses.
    layout.NewRow();

    // Trim the sheet to what was used, or cut out the asked region.
    qe::Image trimmed = P::NewImage(kSheetWidth, std::min(sheet.height, layout.Y() + kGap));
    // Copying a prefix of the pixels yields the top rows only because both images are kSheetWidth
    // wide; with different widths the rows would shift against each other.
    std::copy_n(sheet.pixels.begin(), trimmed.pixels.size(), trimmed.pixels.begin());
    // The region needs the file name and all five numbers; with fewer, the whole sheet is written.
    // Zoom is held to 1..32, so a zero or unreadable zoom becomes 1 and Zoomed never divides by
    // zero.
    if (argc >= 7) {
        const int rx = std::atoi(argv[2]), ry = std::atoi(argv[3]), rw = std::atoi(argv[4]),
                  rh = std::atoi(argv[5]), zoom = std::clamp(std::atoi(argv[6]), 1, 32);
        trimmed = Zoomed(trimmed, rx, ry, rw, rh, zoom);
        if (trimmed.Empty()) {
            std::fprintf(stderr, "art_sheet: the region lies outside the sheet\n");
            return 1;
        }
    }
    if (!qarvel::SavePng(trimmed, out)) {
        std::fprintf(stderr, "art_sheet: could not write %s: %s\n", out.c_str(), SDL_GetError());
        return 1;
    }
    std::printf("%s\n", out.c_str());
    return 0;
}
