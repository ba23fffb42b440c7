#pragma once
// Reading pixels back from a captured frame.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Engine/Core/Image.h"
#include "Engine/Core/MathTypes.h"
#include "Engine/Render/Procedural/Color.h"

namespace qe::uitest {

using Procedural::Rgba;

inline Rgba PixelAt(const Image& image, int x, int y) {
    const auto* p = image.At(x, y);
    return {p[0], p[1], p[2], p[3]};
}

inline bool Near(Rgba a, Rgba b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

inline Rgba Blend(Rgba under, Rgba over, float alpha) {
    auto mix = [&](int u, int o) {
        return static_cast<std::uint8_t>(
            std::lround(static_cast<float>(u) + static_cast<float>(o - u) * alpha));
    };
    return {mix(under.r, over.r), mix(under.g, over.g), mix(under.b, over.b), 255};
}

// The sky the world is cleared to when a scene has no camera.
inline constexpr Rgba kSky{0x8F, 0xD3, 0xF4};

// Bounding box (inclusive, rows from the top) of the pixels that differ from the sky.
struct Box {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    bool Empty() const { return x1 < x0; }
    float CentreX() const { return (x0 + x1) * 0.5f; }
    float CentreY() const { return (y0 + y1) * 0.5f; }
};

inline Box InkAgainstSky(const Image& image, int tolerance = 40) {
    Box b;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            if (Near(PixelAt(image, x, y), kSky, tolerance)) continue;
            b.x0 = std::min(b.x0, x);
            b.x1 = std::max(b.x1, x);
            b.y0 = std::min(b.y0, y);
            b.y1 = std::max(b.y1, y);
        }
    return b;
}

}  // namespace qe::uitest
