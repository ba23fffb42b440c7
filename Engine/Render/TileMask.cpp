/*
 * Keeps one bit per tile, row after row in 64-bit words, and turns marked tiles back into pixel
 * rectangles. Pixel boxes pass through Range, which clips them and gives inclusive tile bounds;
 * Boxes walks the bits with NextWithBit, and Pixels sums its rectangles. Bits past the last tile
 * must stay zero, since Empty and Intersects look at whole words.
 */
#include "Engine/Render/TileMask.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace qe {

PixelBox BoxAround(float minX, float minY, float maxX, float maxY) {
    // SDL rounds float corners either way and widens rotated copies by a pixel or two.
    constexpr float kSlack = 3;
    auto lo = [](float v) {
        // Clamped before the cast, because converting a float beyond int's range is undefined. A
        // non-finite edge pushes the box out to the limit on that side.
        return std::isfinite(v) ? static_cast<int>(std::floor(std::max(v - kSlack, -1e6f))) : -1000000;
    };
    auto hi = [](float v) {
        return std::isfinite(v) ? static_cast<int>(std::ceil(std::min(v + kSlack, 1e6f))) : 1000000;
    };
    return {lo(minX), lo(minY), hi(maxX), hi(maxY)};
}

// Each count is built from the ones before it, so the members must stay declared in this order. A
// width of 100 gives (100 + 15) / 16 = 7 columns, the last only 4 pixels wide.
TileMask::TileMask(int w, int h)
    : width(std::max(0, w)),
      height(std::max(0, h)),
      cols((width + kTile - 1) / kTile),
      rows((height + kTile - 1) / kTile),
      bits((static_cast<size_t>(cols) * static_cast<size_t>(rows) + 63) / 64, 0) {}

bool TileMask::Range(const PixelBox& box, int& c0, int& r0, int& c1, int& r1) const {
    const int x0 = std::max(box.x0, 0), y0 = std::max(box.y0, 0);
    const int x1 = std::min(box.x1, width), y1 = std::min(box.y1, height);
    if (x1 <= x0 || y1 <= y0) return false;
    c0 = x0 / kTile;
    r0 = y0 / kTile;
    // The far edge is exclusive: x1 = 32 ends in tile 31 / 16 = 1 and leaves tile 2 unmarked.
    c1 = (x1 - 1) / kTile;
    r1 = (y1 - 1) / kTile;
    return true;
}

void TileMask::Add(const PixelBox& box) {
    int c0, r0, c1, r1;
    if (!Range(box, c0, r0, c1, r1)) return;
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
            const int i = Index(c, r);
            bits[i >> 6] |= std::uint64_t{1} << (i & 63);
        }
}

void TileMask::Add(const TileMask& other) {
    if (other.bits.size() != bits.size()) return;
    for (size_t i = 0; i < bits.size(); ++i)
        bits[i] |= other.bits[i];
}

void TileMask::Fill() {
    std::fill(bits.begin(), bits.end(), ~std::uint64_t{0});
    const size_t used = static_cast<size_t>(cols) * static_cast<size_t>(rows);
    // With 70 tiles only the low 6 bits of the second word stay set; stray higher bits could make
    // two masks intersect where there is no tile.
    if (used % 64 != 0 && !bits.empty()) bits.back() &= (std::uint64_t{1} << (used % 64)) - 1;
}

void TileMask::Clear() {
    std::fill(bits.begin(), bits.end(), 0);
}

bool TileMask::Empty() const {
    return std::all_of(bits.begin(), bits.end(), [](std::uint64_t w) { return w == 0; });
}

bool TileMask::Touches(const PixelBox& box) const {
    int c0, r0, c1, r1;
    if (!Range(box, c0, r0, c1, r1)) return false;
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            if (Bit(c, r)) return true;
    return false;
}

bool TileMask::Intersects(const TileMask& other) const {
    if (other.bits.size() != bits.size()) return false;
    for (size_t i = 0; i < bits.size(); ++i)
        if (bits[i] & other.bits[i]) return true;
    return false;
}

size_t TileMask::NextWithBit(size_t from, size_t end, bool set) const {
    // Word by word: a screen's rows of tiles are mostly empty or mostly full.
    while (from < end) {
        std::uint64_t word = bits[from >> 6] >> (from & 63);
        // Inverting turns the zeros shifted in at the top into ones, so they are masked off before
        // they pass for clear tiles.
        if (!set) word = ~word & (~std::uint64_t{0} >> (from & 63));
        // The bit found may belong to the next row of tiles, hence the cap at end.
        if (word != 0) return std::min(end, from + static_cast<size_t>(std::countr_zero(word)));
        // Jumps to the start of the next word: from 70, 70 | 63 is 127, so 128.
        from = (from | 63) + 1;
    }
    return end;
}

std::vector<PixelBox> TileMask::Boxes() const {
    std::vector<PixelBox> out;
    // Boxes still open at the row above, as (first column, last column, index in out), left to right.
    struct Open {
        int c0, c1;
        size_t box;
    };
    std::vector<Open> open, next;
    for (int r = 0; r < rows; ++r) {
        next.clear();
        const size_t rowStart = static_cast<size_t>(Index(0, r)),
                     rowEnd = rowStart + static_cast<size_t>(cols);
        size_t above = 0;
        for (size_t i = NextWithBit(rowStart, rowEnd, true); i < rowEnd;) {
            const size_t stop = NextWithBit(i, rowEnd, false);
            const int c = static_cast<int>(i - rowStart), e = static_cast<int>(stop - rowStart) - 1;
            const int y1 = std::min((r + 1) * kTile, height);
            // Runs and open boxes both go left to right, so this index never has to move back
            // within a row.
            while (above < open.size() && open[above].c0 < c)
                ++above;
            // Only a run over exactly the same columns extends the box above; a wider or narrower
            // one starts a new box, so boxes never overlap.
            if (above < open.size() && open[above].c0 == c && open[above].c1 == e) {
                out[open[above].box].y1 = y1;
                next.push_back(open[above]);
            } else {
                out.push_back({c * kTile, r * kTile, std::min((e + 1) * kTile, width), y1});
                next.push_back({c, e, out.size() - 1});
            }
            i = NextWithBit(stop, rowEnd, true);
        }
        open.swap(next);
    }
    return out;
}

long long TileMask::Pixels() const {
    long long n = 0;
    for (const PixelBox& b : Boxes())
        n += static_cast<long long>(b.Width()) * b.Height();
    return n;
}

}  // namespace qe
