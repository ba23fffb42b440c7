/*
 * Reduces a style to the values that affect drawing, so that equal pictures get equal styles.
 */
#include "Engine/UI/Text/TextStyle.h"

#include <algorithm>
#include <cmath>

namespace qe {

namespace {

constexpr float kMaxSizePx = 512;
constexpr float kMaxOutlinePx = 64;

}  // namespace

TextStyle NormalizedStyle(const TextStyle& style) {
    TextStyle out = style;
    // NaN fails every comparison, so it lands on the "draw nothing" side.
    out.sizePx = style.sizePx >= 0.5f ? std::min(std::round(style.sizePx), kMaxSizePx) : 0.0f;
    if (!style.outline || !(style.outlinePx >= 0.5f)) {
        // Equality compares every field, so the colours of an outline that isn't drawn are reset,
        // or they would split the cache.
        const TextStyle defaults;
        out.outline = false;
        out.outlinePx = 0;
        out.outlineR = defaults.outlineR;
        out.outlineG = defaults.outlineG;
        out.outlineB = defaults.outlineB;
        out.outlineA = defaults.outlineA;
    } else {
        out.outlinePx = std::min(std::round(style.outlinePx), kMaxOutlinePx);
    }
    out.wrapWidthPx = std::max(style.wrapWidthPx, 0);
    // Zero, negative and NaN spacing become 1, while 0.2 is raised to 0.5.
    out.lineSpacing = style.lineSpacing > 0 ? std::clamp(style.lineSpacing, 0.5f, 8.0f) : 1.0f;
    return out;
}

}  // namespace qe
