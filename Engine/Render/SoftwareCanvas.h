#pragma once
// The pixels of a screen drawn in software, for pictures blended straight into them with the very
// arithmetic SDL's software renderer uses, pixel for pixel. SDL's copy goes through a general blit
// that works every pixel out in full, clear ones too; rain draws hundreds of small copies a frame.
#include <cstdint>
#include <vector>

#include "Engine/Render/TileMask.h"

namespace qe {

// A picture ready to be blended under one alpha: in the canvas's channel order, alpha in the top
// byte. Under an alpha below 255 each pixel holds its colour already scaled by its alpha and, in the
// top byte, what is left of the pixel under it (255 - alpha), as SDL's blend works them out.
struct BlendPicture {
    int width = 0, height = 0;
    std::uint8_t alpha = 255;
    std::vector<std::uint32_t> pixels;

    // From pixels laid out as the canvas's (a row after another, `width` each).
    static BlendPicture Make(const std::uint32_t* pixels, int width, int height, std::uint8_t alpha);
};

class SoftwareCanvas {
public:
    std::uint32_t* pixels = nullptr;
    int pitch = 0;  // in pixels
    int width = 0, height = 0;
    bool keepsAlpha = false;  // the top byte is alpha (else padding, which SDL's blend clears)

    // Blends `picture` with its top-left corner at x, y, clipped to the canvas.
    void Blend(const BlendPicture& picture, int x, int y) const;
    // Blends a picture of one colour (the first pixel of `colour`) over `box`, clipped to the
    // canvas: what any copy of such a picture, scaled or not, does there.
    void Wash(const BlendPicture& colour, const PixelBox& box) const;

    // Whether SDL blends pictures laid out as `pictureFormat` onto pixels laid out as `canvasFormat`
    // (SDL_PixelFormatEnum values) exactly as Blend does, found by blending a table of both ways:
    // another build of SDL may take another path.
    static bool AgreesWithSdl(std::uint32_t pictureFormat, std::uint32_t canvasFormat);
};

}  // namespace qe
