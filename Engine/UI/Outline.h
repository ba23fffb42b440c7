#pragma once
// An outline around the text or image on the same object, in its own colour, `effectDistance`
// canvas units wide. The game switches it on and off with SetEnabled.
#include <algorithm>
#include <cmath>

#include "Engine/Core/Component.h"
#include "Engine/Core/MathTypes.h"

namespace qe {

class Outline : public Component {
public:
    Color effectColor{0, 0, 0, 0.5f};
    Vector2 effectDistance{1, -1};

    // The outline's width in canvas units: the larger of the two distances.
    float Width() const { return std::max(std::fabs(effectDistance.x), std::fabs(effectDistance.y)); }
};

}  // namespace qe
