#pragma once
// The layout facts of the whole table: counts and ranges over all 200 courses that no single course
// shows (how many start at their tee, how many are played right to left, the spread of row counts).
// The game does not rely on them; they describe the set as it was designed, and a change to the
// table that moves one of them is a change to the set, not to one course.
#include <span>
#include <string>
#include <vector>

#include "Assets/Courses/LevelTable.h"

namespace qarvel {

struct LayoutFact {
    std::string name;
    std::string measured;
    std::string target;
    bool met = false;
};

// The facts measured on `table` (normally the 200 courses, in position order) beside their targets.
std::vector<LayoutFact> MeasureLayoutFacts(std::span<const PlatformEntry> table);

}  // namespace qarvel
