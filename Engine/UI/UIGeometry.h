#pragma once
// Plain geometry of the interface: rectangles, the scale-and-offset that takes an element's space to
// screen pixels, and the nine anchor points used for text and layout alignment. Screen pixels have
// their origin at the bottom-left with y up, like the pointer.
#include <algorithm>

#include "Engine/Core/MathTypes.h"

namespace qe {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // bottom-left corner and size

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges count as inside on the low side only, so two touching buttons never both take a press.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    constexpr bool operator==(const Rect&) const = default;
};

// p -> (scaleX * p.x + offsetX, scaleY * p.y + offsetY): how a space maps into its parent's or onto
// the screen. Interface elements scale but never rotate.
struct UIMapping {
    float scaleX = 1, scaleY = 1, offsetX = 0, offsetY = 0;

    constexpr Vector2 Apply(Vector2 p) const { return {scaleX * p.x + offsetX, scaleY * p.y + offsetY}; }
    constexpr Rect Apply(const Rect& r) const {
        Vector2 a = Apply(Vector2{r.x, r.y});
        Vector2 b = Apply(Vector2{r.x + r.width, r.y + r.height});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
    // The point that Apply takes to p; a zero scale has no inverse and gives the origin offset back.
    constexpr Vector2 Inverse(Vector2 p) const {
        return {scaleX != 0 ? (p.x - offsetX) / scaleX : 0, scaleY != 0 ? (p.y - offsetY) / scaleY : 0};
    }
    // This mapping applied after `inner`.
    constexpr UIMapping Then(const UIMapping& inner) const {
        return {scaleX * inner.scaleX, scaleY * inner.scaleY, scaleX * inner.offsetX + offsetX,
                scaleY * inner.offsetY + offsetY};
    }
    // Scaling by (sx, sy) about a fixed point.
    static constexpr UIMapping ScaleAbout(Vector2 fixed, float sx, float sy) {
        return {sx, sy, fixed.x - sx * fixed.x, fixed.y - sy * fixed.y};
    }
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// Where the anchor sits in a box, 0..1 on each axis with y up: UpperLeft is (0, 1).
constexpr Vector2 AnchorFraction(TextAnchor a) {
    const int i = static_cast<int>(a);
    const int column = i % 3, row = i / 3;
    return {static_cast<float>(column) * 0.5f, 1.0f - static_cast<float>(row) * 0.5f};
}

}  // namespace qe
