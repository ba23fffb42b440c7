#pragma once
// A set of square tiles of a screen: where a picture drew, or which parts of a kept screen must be
// drawn again. Coarse on purpose: a few hundred words per picture, and the parts to redraw come out
// as some dozens of rectangles rather than one per sprite. (16 pixels: rain at rest cost the least;
// 32 put back a third more of the screen, 8 spent more on rectangles than it saved.)
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qe {

// Pixels [x0, x1) x [y0, y1) of a target, y down.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int Width() const { return x1 - x0; }
    int Height() const { return y1 - y0; }
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    bool operator==(const PixelBox&) const = default;
};

// The pixels a draw of this float extent may touch: rounded outwards, with room for the rasteriser's
// own rounding.
PixelBox BoxAround(float minX, float minY, float maxX, float maxY);

class TileMask {
public:
    static constexpr int kTile = 16;

    TileMask() = default;
    TileMask(int width, int height);

    int Width() const { return width; }
    int Height() const { return height; }
    // Marks every tile the box reaches (clipped to the screen).
    void Add(const PixelBox& box);
    void Add(const TileMask& other);  // same size
    void Fill();
    void Clear();
    bool Empty() const;
    bool Touches(const PixelBox& box) const;
    bool Intersects(const TileMask& other) const;
    // The marked tiles as few rectangles, clipped to the screen: runs along each row of tiles, and
    // equal runs of neighbouring rows joined.
    std::vector<PixelBox> Boxes() const;
    // Pixels covered by Boxes().
    long long Pixels() const;

private:
    bool Range(const PixelBox& box, int& c0, int& r0, int& c1, int& r1) const;
    // The first tile index in [from, end) whose bit is `set`; end when there is none.
    std::size_t NextWithBit(std::size_t from, std::size_t end, bool set) const;
    bool Bit(int c, int r) const { return (bits[Index(c, r) >> 6] >> (Index(c, r) & 63)) & 1u; }
    int Index(int c, int r) const { return r * cols + c; }
    int width = 0, height = 0, cols = 0, rows = 0;
    std::vector<std::uint64_t> bits;
};

}  // namespace qe
