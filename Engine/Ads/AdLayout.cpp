/*
 * Turns a screen size in pixels into the rectangles ads occupy, with the origin at the top left.
 * PixelsPerDp fixes one scale for the screen, and both layout functions derive their sizes from
 * it, so a banner and a close button grow together on dense screens. Nothing is stored between
 * calls: the same inputs give the same rectangles, which lets drawing and hit testing compute the
 * layout separately and still agree.
 */
#include "Engine/Ads/AdLayout.h"

#include <algorithm>
#include <cmath>

namespace qe::Ads {

// A 1920x1080 screen has a ratio of 1.78, so it counts as a phone: 1080 / 360 gives 3 pixels per
// dp. A 2048x1536 screen has a ratio of 1.33, so 1536 / 600 gives 2.56.
float PixelsPerDp(int screenW, int screenH) {
    if (screenW <= 0 || screenH <= 0) return 1.0f;
    const float shortSide = static_cast<float>(std::min(screenW, screenH));
    const float longSide = static_cast<float>(std::max(screenW, screenH));
    // Squarer screens are tablets, whose short side holds far more dp than a phone's.
    const float shortSideDp = longSide / shortSide < kTabletAspectBelow ? 600.0f : 360.0f;
    return std::max(1.0f, shortSide / shortSideDp);
}

PixelRect BannerRect(const AdSize& size, AdPosition position, int screenW, int screenH) {
    if (screenW <= 0 || screenH <= 0) return {};
    const float scale = PixelsPerDp(screenW, screenH);
    const DpSize dp = size.Resolve(static_cast<float>(screenW) / scale, static_cast<float>(screenH) / scale);
    PixelRect r;
    // Rounding can push the size past the screen, hence the cap. A 320x50 banner at scale 3
    // becomes 960x150; at the bottom of 1920x1080 it starts at x 480, y 930.
    r.w = std::min(screenW, static_cast<int>(std::lround(dp.width * scale)));
    r.h = std::min(screenH, static_cast<int>(std::lround(dp.height * scale)));
    if (r.Empty()) return {};
    const int centreX = (screenW - r.w) / 2, right = screenW - r.w;
    const int centreY = (screenH - r.h) / 2, bottom = screenH - r.h;
    switch (position) {
        case AdPosition::Top:
            r.x = centreX, r.y = 0;
            break;
        case AdPosition::Bottom:
            r.x = centreX, r.y = bottom;
            break;
        case AdPosition::TopLeft:
            r.x = 0, r.y = 0;
            break;
        case AdPosition::TopRight:
            r.x = right, r.y = 0;
            break;
        case AdPosition::BottomLeft:
            r.x = 0, r.y = bottom;
            break;
        case AdPosition::BottomRight:
            r.x = right, r.y = bottom;
            break;
        case AdPosition::Center:
            r.x = centreX, r.y = centreY;
            break;
    }
    return r;
}

FullScreenAdLayout LayOutFullScreenAd(int screenW, int screenH) {
    FullScreenAdLayout l;
    if (screenW <= 0 || screenH <= 0) return l;
    const float scale = PixelsPerDp(screenW, screenH);
    auto px = [scale](float dp) { return static_cast<int>(std::lround(dp * scale)); };
    l.screen = {0, 0, screenW, screenH};
    // A 48 dp close button is a comfortable touch target; it keeps a 12 dp margin from the corner.
    const int close = std::min(px(48), std::min(screenW, screenH) / 4);
    // The caps by screen size take over on tiny screens, where fixed dp sizes would fill
    // everything. At 1920x1080 the button is 144 pixels wide with a margin of 36, so its left edge
    // is at 1740.
    const int margin = std::min(px(12), std::min(screenW, screenH) / 16);
    l.closeButton = {screenW - margin - close, margin, close, close};
    const int titleH = std::max(1, std::min(px(40), screenH / 6));
    // The title sits below the close button's row so the two never overlap, whatever the screen shape.
    l.title = {screenW / 8, margin + close + px(8), screenW * 3 / 4, titleH};
    const int countdownH = std::max(1, std::min(px(64), screenH / 4));
    l.countdown = {screenW / 4, (screenH - countdownH) / 2, screenW / 2, countdownH};
    return l;
}

}  // namespace qe::Ads
