/*
 * Makes repeatable noise by hashing lattice coordinates with a seed. TileFbm adds up octaves of
 * TileNoise, which blends the HashUnit values of the four corners around a point. Rng alone keeps
 * state: each draw advances it, so the order of draws shapes the result.
 */
#include "Engine/Render/Procedural/Noise.h"

#include <algorithm>
#include <cmath>

namespace qe::Procedural {

namespace {

std::uint32_t Mix(std::uint32_t h) {
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

int Wrap(int i, int period) {
    // In C++ the remainder takes the sign of the dividend: -1 % 4 is -1, which becomes 3. The
    // period must be positive.
    const int m = i % period;
    return m < 0 ? m + period : m;
}

float Fade(float t) {
    // Slope and curvature are zero at t = 0 and 1, so no creases show at the cell borders.
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

}  // namespace

std::uint32_t Hash(std::uint32_t seed, std::int32_t x, std::int32_t y) {
    std::uint32_t h = Mix(seed ^ 0x9E3779B9u);
    h = Mix(h ^ static_cast<std::uint32_t>(x));
    return Mix(h ^ (static_cast<std::uint32_t>(y) * 0x85EBCA6Bu));
}

float HashUnit(std::uint32_t seed, std::int32_t x, std::int32_t y) {
    // Keeps 24 bits, as many as a float holds exactly; the largest result is 16777215 / 16777216,
    // below 1.
    return static_cast<float>(Hash(seed, x, y) >> 8) * (1.0f / 16777216.0f);
}

std::uint32_t Rng::Next() {
    state_ += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
}

float Rng::Unit() {
    return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f);
}

float Rng::Range(float lo, float hi) {
    return lo + (hi - lo) * Unit();
}

float TileNoise(float u, float v, int periodX, int periodY, std::uint32_t seed) {
    periodX = std::max(1, periodX);
    periodY = std::max(1, periodY);
    const float fu = std::floor(u), fv = std::floor(v);
    const int iu = static_cast<int>(fu), iv = static_cast<int>(fv);
    const float tu = Fade(u - fu), tv = Fade(v - fv);
    // With a period of 4, u = 3.5 blends columns 3 and 0, which closes the seam.
    const int x0 = Wrap(iu, periodX), x1 = Wrap(iu + 1, periodX);
    const int y0 = Wrap(iv, periodY), y1 = Wrap(iv + 1, periodY);
    const float a = HashUnit(seed, x0, y0), b = HashUnit(seed, x1, y0);
    const float c = HashUnit(seed, x0, y1), d = HashUnit(seed, x1, y1);
    const float top = a + (b - a) * tu, bottom = c + (d - c) * tu;
    return top + (bottom - top) * tv;
}

float TileFbm(float u, float v, int cellsX, int cellsY, int octaves, std::uint32_t seed) {
    float sum = 0, norm = 0, amp = 1;
    for (int o = 0; o < std::max(1, octaves); ++o) {
        // Cells and period double together, so each octave still wraps after one tile.
        const int px = std::max(1, cellsX) << o, py = std::max(1, cellsY) << o;
        sum += amp * (TileNoise(u * static_cast<float>(px), v * static_cast<float>(py), px, py,
                                seed + static_cast<std::uint32_t>(o) * 1013u) *
                          2.0f -
                      1.0f);
        norm += amp;
        amp *= 0.5f;
    }
    // Dividing by the summed weights (1.75 for three octaves) keeps the result in [-1, 1].
    return sum / norm;
}

}  // namespace qe::Procedural
