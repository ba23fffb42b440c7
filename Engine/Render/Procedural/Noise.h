#pragma once
// Seeded, stateless noise and a small local generator: the same arguments always give the same
// pictures, and nothing touches a process-wide random state.
#include <cstdint>

namespace qe::Procedural {

std::uint32_t Hash(std::uint32_t seed, std::int32_t x, std::int32_t y);
// A hash mapped to [0, 1).
float HashUnit(std::uint32_t seed, std::int32_t x, std::int32_t y);

// splitmix64: tiny, fast, good enough for scattering dots.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint32_t Next();
    float Unit();  // [0, 1)
    float Range(float lo, float hi);

private:
    std::uint64_t state_;
};

// Smooth value noise in [0, 1] on a lattice that wraps every periodX x periodY cells, so a picture
// covering exactly one period tiles without a seam. u and v are in cell units.
float TileNoise(float u, float v, int periodX, int periodY, std::uint32_t seed);

// Octaves of TileNoise over one tile: u, v in tile units (one tile = 1), the first octave has
// cellsX x cellsY cells and every further one twice as many. Result in [-1, 1].
float TileFbm(float u, float v, int cellsX, int cellsY, int octaves, std::uint32_t seed);

}  // namespace qe::Procedural
