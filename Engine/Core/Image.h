#pragma once
// A plain RGBA8 picture in memory: what decoders, text rendering and procedural textures produce.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qe {

struct Image {
    int width = 0;
    int height = 0;
    // Row-major, top row first, 4 bytes per pixel in R, G, B, A order (straight alpha).
    std::vector<std::uint8_t> pixels;

    bool Empty() const { return width <= 0 || height <= 0; }
    void Resize(int w, int h) {
        width = w;
        height = h;
        pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
    }
    std::uint8_t* At(int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
    const std::uint8_t* At(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
};

}  // namespace qe
