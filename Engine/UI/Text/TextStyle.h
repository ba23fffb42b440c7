#pragma once
// How a caption is drawn: pixel size, weight, colours, outline, alignment and wrapping.
#include <cstdint>

namespace qe {

enum class TextAlign { Left, Center, Right };

struct TextStyle {
    float sizePx = 32;  // em size in pixels
    bool bold = false;
    std::uint8_t r = 0x26, g = 0x32, b = 0x38, a = 255;
    bool outline = false;
    float outlinePx = 2;
    std::uint8_t outlineR = 0, outlineG = 0, outlineB = 0, outlineA = 255;
    TextAlign align = TextAlign::Center;
    int wrapWidthPx = 0;  // 0: no wrapping
    float lineSpacing = 1.0f;

    bool operator==(const TextStyle&) const = default;
};

// A picture size in pixels.
struct TextSize {
    int width = 0;
    int height = 0;
    bool operator==(const TextSize&) const = default;
};

// The style as it is actually drawn: the size and outline in whole pixels within safe limits, the
// outline off when it has no width, wrapping off for negative widths. Styles that draw the same
// picture normalise to the same value, so a cache can key on it.
TextStyle NormalizedStyle(const TextStyle& style);

}  // namespace qe
