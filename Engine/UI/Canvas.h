#pragma once
// The root of a screen overlay. Its elements are laid out in canvas units: a reference screen of
// 1920 x 1080 that is scaled to the real screen, blending the width and height ratios
// geometrically (match 0.5: scale = sqrt(w / 1920 * h / 1080)), so a layout made for 16:9 still fits
// a 20:9 phone or a 4:3 tablet with its corners anchored where they were.
#include <cstdint>

#include "Engine/Core/Component.h"
#include "Engine/UI/UIGeometry.h"

namespace qe {

class Canvas : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    Canvas();
    ~Canvas() override;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    // Changes whenever a canvas is made or destroyed anywhere, so a list of canvases can be kept.
    static std::uint64_t Generation();

    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    float referenceWidth = 1920;
    float referenceHeight = 1080;
    // 0 follows the width only, 1 the height only; in between the two are blended in log space.
    float matchWidthOrHeight = 0.5f;
    // Used as it stands with ConstantPixelSize.
    float scaleFactor = 1;
    // Canvases draw from low to high; the highest takes a press first. Ties keep creation order.
    int sortingOrder = 0;

    // Canvas units to screen pixels on a screen of this size; always positive and finite.
    float ScaleFor(int screenWidth, int screenHeight) const;
    // On the engine's screen.
    float Scale() const;
    // The whole screen in canvas units (origin bottom-left).
    Rect CanvasRect() const;
};

}  // namespace qe
