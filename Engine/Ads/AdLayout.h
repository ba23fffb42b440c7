#pragma once
// Where the local network puts its ads on the screen. Pixels, origin top-left, y down.
#include "Engine/Ads/AdSize.h"
#include "Engine/Ads/AdTypes.h"

namespace qe::Ads {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool Contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
    bool Empty() const { return w <= 0 || h <= 0; }
    bool operator==(const PixelRect&) const = default;
};

// Pixels per dp: a phone's short side is about 360 dp and a tablet's (a squarer screen, long side
// under 1.7 times the short one) about 600 dp, so the short side of the screen sets the scale.
inline constexpr float kTabletAspectBelow = 1.7f;
float PixelsPerDp(int screenW, int screenH);

PixelRect BannerRect(const AdSize& size, AdPosition position, int screenW, int screenH);

struct FullScreenAdLayout {
    PixelRect screen;
    PixelRect title;
    PixelRect countdown;
    PixelRect closeButton;
};

FullScreenAdLayout LayOutFullScreenAd(int screenW, int screenH);

}  // namespace qe::Ads
