/*
 * Finds the lowest ground point between xMin and xMax, walks outwards from it while the ground
 * stays below the level, and closes the run with an interpolated point at each end. The x limits
 * choose only the starting point; the walk may go past them.
 */
#include "Assets/Scripts/ScriptsMain/BasinWater.h"

#include <algorithm>

namespace qarvel {

namespace {

// Where the segment from a to b crosses y = level (the caller knows it does).
qe::Vector2 Crossing(qe::Vector2 a, qe::Vector2 b, float level) {
    // Going from y = 1 to y = -1 with level 0.5, t is 0.25.
    const float t = (level - a.y) / (b.y - a.y);
    return {a.x + (b.x - a.x) * t, level};
}

}  // namespace

std::vector<qe::Vector2> BasinWaterOutline(const std::vector<qe::Vector2>& line, float level, float xMin,
                                           float xMax) {
    int lowest = -1;
    for (int i = 0; i < static_cast<int>(line.size()); ++i) {
        const qe::Vector2 p = line[static_cast<size_t>(i)];
        if (p.x < xMin || p.x > xMax) continue;
        if (lowest < 0 || p.y < line[static_cast<size_t>(lowest)].y) lowest = i;
    }
    if (lowest < 0 || line[static_cast<size_t>(lowest)].y >= level) return {};
    int first = lowest, last = lowest;
    while (first > 0 && line[static_cast<size_t>(first - 1)].y < level)
        --first;
    while (last + 1 < static_cast<int>(line.size()) && line[static_cast<size_t>(last + 1)].y < level)
        ++last;
    // The crossings below read one point beyond each end, so a run that reaches either end of the
    // line is rejected.
    if (first == 0 || last + 1 == static_cast<int>(line.size())) return {};

    std::vector<qe::Vector2> out;
    out.push_back(Crossing(line[static_cast<size_t>(first - 1)], line[static_cast<size_t>(first)], level));
    out.insert(out.end(), line.begin() + first, line.begin() + last + 1);
    out.push_back(Crossing(line[static_cast<size_t>(last)], line[static_cast<size_t>(last + 1)], level));
    return out;
}

}  // namespace qarvel
