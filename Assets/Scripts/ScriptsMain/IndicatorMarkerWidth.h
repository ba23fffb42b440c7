#pragma once
// The off-screen marker's picture, a child of the indicator. The indicator's width tells how far above
// the screen the ball is, and reaches zero as the ball comes back down; the picture follows that width
// only between a readable least and a most, so it never thins to a needle nor grows without end.
#include "Engine/Core/Component.h"

namespace qarvel {

class IndicatorMarkerWidth : public qe::Component {
public:
    float minWidthScale = 0.7f;  // of the picture's width at an indicator x-scale of 1
    float maxWidthScale = 1.6f;

    void Update() override { Fit(); }
    void OnEnable() override { Fit(); }
    // Sets this object's x-scale so that its width is the parent's, kept within the two bounds.
    void Fit();
};

}  // namespace qarvel
