#pragma once
// The closed outline of a course: three fixed frame points, the course's rows, three more frame
// points. The frame lies far outside the visible width and closes the ground into one block.
#include <array>
#include <vector>

#include "Assets/Courses/LevelTable.h"
#include "Engine/Core/MathTypes.h"

namespace qarvel {

inline constexpr std::array<qe::Vector2, 3> kFrameLeft{{{-15, -7}, {-15, 0}, {-14, 0}}};
inline constexpr std::array<qe::Vector2, 3> kFrameRight{{{14, 0}, {15, 0}, {15, -7}}};

// rowCount + 6 points, clockwise for every table course.
std::vector<qe::Vector2> CourseOutline(const PlatformEntry& entry);

}  // namespace qarvel
