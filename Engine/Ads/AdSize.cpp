/*
 * Checks banner sizes and turns them into the dp area they take on a given screen, or into text
 * for logs.
 */
#include "Engine/Ads/AdSize.h"

#include <algorithm>
#include <cmath>

namespace qe::Ads {

bool AdSize::IsValid() const {
    // An adaptive size ignores its height, which is 0 by design, and accepts -1 as the one
    // negative width.
    if (type == Type::AnchoredAdaptive) return width == FullWidth || width > 0;
    return width > 0 && height > 0;
}

DpSize AdSize::Resolve(float screenWidthDp, float screenHeightDp) const {
    if (!IsValid() || screenWidthDp <= 0 || screenHeightDp <= 0) return {};
    if (type == Type::Standard) {
        return {std::min(static_cast<float>(width), screenWidthDp),
                std::min(static_cast<float>(height), screenHeightDp)};
    }
    float w = width == FullWidth ? screenWidthDp : std::min(static_cast<float>(width), screenWidthDp);
    // Adaptive banners take about 15% of the screen height, between a classic banner and a large one.
    float h = std::clamp(std::round(screenHeightDp * 0.15f), 50.0f, 90.0f);
    // The 50 dp floor may exceed a very low screen, hence this last cap. A 360x640 dp screen gives
    // 96, clamped to 90; 640x360 gives 54.
    return {w, std::min(h, screenHeightDp)};
}

std::string AdSize::Describe() const {
    if (type == Type::AnchoredAdaptive) {
        return "adaptive(" + (width == FullWidth ? std::string("full width") : std::to_string(width)) + ")";
    }
    return std::to_string(width) + "x" + std::to_string(height);
}

}  // namespace qe::Ads
