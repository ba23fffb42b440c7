/*
 * Works out how many screen pixels one canvas unit covers, from the canvas's settings and the
 * engine's screen size, and counts canvases made and destroyed. Scale and CanvasRect both go
 * through ScaleFor, which falls back to 1 on unusable input, so CanvasRect can divide by the
 * result.
 */
#include "Engine/UI/Canvas.h"

#include <cmath>

#include "Engine/Core/Engine.h"
#include "Engine/Core/SceneObject.h"

namespace qe {

namespace {
bool UsablePositive(float v) {
    return std::isfinite(v) && v > 0;
}

std::uint64_t& Canvases() {
    static std::uint64_t made = 0;
    return made;
}
}  // namespace

Canvas::Canvas() {
    // The count rises here and in the destructor, so replacing one canvas by another still changes
    // the generation.
    ++Canvases();
}

Canvas::~Canvas() {
    ++Canvases();
}

std::uint64_t Canvas::Generation() {
    return Canvases();
}

float Canvas::ScaleFor(int screenWidth, int screenHeight) const {
    if (scaleMode == ScaleMode::ConstantPixelSize) return UsablePositive(scaleFactor) ? scaleFactor : 1.0f;
    if (screenWidth <= 0 || screenHeight <= 0 || !UsablePositive(referenceWidth) ||
        !UsablePositive(referenceHeight))
        return 1.0f;
    const float match = std::isfinite(matchWidthOrHeight) ? std::clamp(matchWidthOrHeight, 0.0f, 1.0f) : 0.5f;
    const float logW = std::log2(static_cast<float>(screenWidth) / referenceWidth);
    const float logH = std::log2(static_cast<float>(screenHeight) / referenceHeight);
    // With the defaults, 2400 x 1080 gives logs of about 0.32 and 0, so the scale is 2^0.16, about
    // 1.118.
    const float s = std::exp2(logW + (logH - logW) * match);
    return UsablePositive(s) ? s : 1.0f;
}

float Canvas::Scale() const {
    const Screen& s = engine().screen;
    return ScaleFor(s.width, s.height);
}

Rect Canvas::CanvasRect() const {
    const Screen& s = engine().screen;
    const float k = ScaleFor(s.width, s.height);
    return {0, 0, static_cast<float>(std::max(0, s.width)) / k,
            static_cast<float>(std::max(0, s.height)) / k};
}

}  // namespace qe
