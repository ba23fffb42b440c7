#pragma once
// Checks one level-table entry against the rules the terrain builder and the ball rely on.
#include <string>
#include <vector>

#include "Assets/Courses/LevelTable.h"

namespace qarvel {

struct CourseProblem {
    int row;  // 0-based row the problem is about, or -1 for the entry as a whole
    std::string text;
};

// Empty when the entry is sound. Checks: marker codes (exactly one tee, cup bottom and flag point),
// the cup's six rows, the bounds of points, tee and cup, values of at most two decimals, a simple
// clockwise outline together with the ground frame, a complete triangulation, and open sky above
// the tee and the cup.
std::vector<CourseProblem> CheckCourse(const PlatformEntry& entry);

}  // namespace qarvel
