#pragma once
// The 200 hand-made courses. Built at compile time from levels.txt by course_compiler, so the game
// can never start without its courses. Entry i is the course the player knows as number i + 1.
#include <array>

namespace qarvel {

// Marker codes in column 0 of a row; compared for exact equality.
inline constexpr float kSurfaceCode = 0.0f;
inline constexpr float kTeeCode = 111.0f;
inline constexpr float kCupBottomCode = 222.0f;
inline constexpr float kFlagCode = 333.0f;

inline constexpr int kCourseCount = 200;

// One course: rowCount rows of (code, x, y), left to right along the ground line.
struct PlatformEntry {
    int rowCount;
    const float* cells;  // row-major rowCount x 3
    float At(int row, int column) const { return cells[row * 3 + column]; }
};

// One shared copy, constant for the whole run.
const std::array<PlatformEntry, kCourseCount>& LevelTable();

}  // namespace qarvel
