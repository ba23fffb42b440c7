#pragma once
// The engine's shared random generator: seeded by the platform, seedable for tests.
#include <cstdint>
#include <random>

namespace qe {

class Random {
public:
    explicit Random(std::uint32_t seed = 1) : gen(seed) {}
    void Seed(std::uint32_t seed) { gen.seed(seed); }
    // Uniform in [a, b], both ends possible.
    float Range(float a, float b) {
        double u = static_cast<double>(gen()) / 4294967295.0;
        float v = static_cast<float>(a + (static_cast<double>(b) - a) * u);
        return v < a ? a : (v > b ? b : v);
    }
    // Uniform in [a, b); a when b <= a.
    int Range(int a, int b) {
        if (b <= a) return a;
        std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(b) - a);
        std::uint32_t limit = UINT32_MAX - UINT32_MAX % span;  // rejection removes the modulo bias
        std::uint32_t r;
        do
            r = gen();
        while (r >= limit);
        return static_cast<int>(a + static_cast<std::int64_t>(r % span));
    }
    float Value() { return Range(0.0f, 1.0f); }

private:
    std::mt19937 gen;
};

}  // namespace qe
