#pragma once
// The window's first size: the wanted size, shrunk with its shape kept when the desktop's usable area
// is smaller, so that a laptop or a small monitor gets the whole game on screen from the menu entry.
#include <algorithm>
#include <cmath>

namespace qe {

struct WindowSize {
    int width = 0, height = 0;
};

// A usable area that is unknown (0 or less) keeps the wanted size; margin is the share of the area
// the window may fill at most.
inline WindowSize FitWindowToDisplay(WindowSize wanted, WindowSize usable, float margin = 0.9f) {
    if (usable.width <= 0 || usable.height <= 0 || wanted.width <= 0 || wanted.height <= 0) return wanted;
    const float scale =
        std::min({1.0f, margin * static_cast<float>(usable.width) / static_cast<float>(wanted.width),
                  margin * static_cast<float>(usable.height) / static_cast<float>(wanted.height)});
    if (scale >= 1.0f) return wanted;
    return {std::max(1, static_cast<int>(std::lround(static_cast<float>(wanted.width) * scale))),
            std::max(1, static_cast<int>(std::lround(static_cast<float>(wanted.height) * scale)))};
}

}  // namespace qe
