#include "Assets/Courses/CourseOutline.h"

namespace qarvel {

std::vector<qe::Vector2> CourseOutline(const PlatformEntry& entry) {
    std::vector<qe::Vector2> points;
    points.reserve(static_cast<size_t>(entry.rowCount) + 6);
    points.insert(points.end(), kFrameLeft.begin(), kFrameLeft.end());
    for (int row = 0; row < entry.rowCount; ++row)
        points.emplace_back(entry.At(row, 1), entry.At(row, 2));
    points.insert(points.end(), kFrameRight.begin(), kFrameRight.end());
    return points;
}

}  // namespace qarvel
