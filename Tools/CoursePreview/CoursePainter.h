#pragma once
// Draws a course into a picture: sky, filled ground, grass edge, the visible screen at 20:9 and
// 16:9, tee, cup and flag. A design aid; the game draws its courses itself.
#include <string>

#include "Assets/Courses/CourseWater.h"
#include "Assets/Courses/LevelTable.h"
#include "Engine/Core/Image.h"

namespace qarvel {

struct PreviewFrame {
    int left, top;                      // pixel position of the course's panel in the picture
    float scale;                        // pixels per world unit
    std::string label;                  // drawn in the panel's corner
    const WaterBasin* water = nullptr;  // drawn behind the ground, as the game scene does
};

// The panel shows x -11..11 and y -6.5..5.5, so its size is 22 x 12 world units.
inline constexpr float kPreviewWidthUnits = 22.0f, kPreviewHeightUnits = 12.0f;

void PaintCourse(qe::Image& image, const PlatformEntry& entry, const PreviewFrame& frame);

}  // namespace qarvel
