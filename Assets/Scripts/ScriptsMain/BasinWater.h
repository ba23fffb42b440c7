#pragma once
// Standing water in a basin of the ground line: the scenery of the two pond courses.
#include <vector>

#include "Engine/Core/MathTypes.h"

namespace qarvel {

// The water's outline: the stretch of the ground line around its lowest point between xMin and xMax
// that lies below `level`, from where it dips under the level to where it comes back up (the
// surface closes it along y = level). Empty when the ground there never dips below the level or
// the dip does not come back up on both sides.
std::vector<qe::Vector2> BasinWaterOutline(const std::vector<qe::Vector2>& groundLine, float level,
                                           float xMin, float xMax);

}  // namespace qarvel
