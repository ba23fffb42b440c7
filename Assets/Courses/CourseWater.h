#pragma once
// The two courses with water: where their basin holds it, for placing the water scenery. The water
// fills the basin from `bottom` up to `surface` between `left` and `right`, where the banks meet
// the surface; drawn behind the ground, a plain rectangle shows only inside the basin.
#include <array>

namespace qarvel {

struct WaterBasin {
    int position;  // course position
    float left, right, surface, bottom;
};

inline constexpr std::array<WaterBasin, 2> kWaterBasins{{
    {26, -5.4f, -0.6f, -0.22f, -1.1f},  // course 27: a pond to carry
    {110, -4.2f, 1.6f, -0.5f, -1.7f},   // course 111: a lake below the far bank
}};

// The basin of a course, or null when it has none.
constexpr const WaterBasin* WaterBasinAt(int position) {
    for (const WaterBasin& w : kWaterBasins)
        if (w.position == position) return &w;
    return nullptr;
}

}  // namespace qarvel
