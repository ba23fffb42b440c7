/*
 * Copies an entry into outline points, with row r at index r + 3 between the two halves of the
 * frame.
 */
#include "Assets/Courses/CourseOutline.h"

namespace qarvel {

std::vector<qe::Vector2> CourseOutline(const PlatformEntry& entry) {
    // A count of zero or less leaves just the six frame points.
    const size_t rows = entry.rowCount > 0 ? static_cast<size_t>(entry.rowCount) : 0;
    std::vector<qe::Vector2> points(rows + 6);
    for (size_t i = 0; i < 3; ++i) {
        points[i] = kFrameLeft[i];
        points[rows + 3 + i] = kFrameRight[i];
    }
    for (size_t r = 0; r < rows; ++r) {
        const int row = static_cast<int>(r);
        points[r + 3] = {entry.At(row, 1), entry.At(row, 2)};
    }
    return points;
}

}  // namespace qarvel
