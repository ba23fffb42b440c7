#pragma once
// The top of a line seen from above: for any stretch of x, the highest point of the line over it.
// Things drawn behind a shape use it to stop where the shape's top edge hides them.
#include <limits>
#include <vector>

#include "Engine/Core/MathTypes.h"

namespace qe {

class Skyline {
public:
    static constexpr float kNone = -std::numeric_limits<float>::infinity();

    Skyline() = default;
    // The line's top between xMin and xMax, kept in bins of binWidth (finer bins follow slopes more
    // closely; a bin holds the highest point of the line anywhere over it).
    Skyline(const std::vector<Vector2>& line, float xMin, float xMax, float binWidth);

    // The highest point of the line anywhere over [x0, x1]; kNone where the line does not pass over
    // that stretch or it lies outside the range the skyline was made for.
    float Top(float x0, float x1) const;
    bool Empty() const { return tops.empty(); }

private:
    float origin = 0, width = 1;
    std::vector<float> tops;
};

}  // namespace qe
