#pragma once
// Where the swipe hint shows: its usual place under the middle of the screen, unless that would cover
// the tee, the ball, the cup or the flag of this course; then the first of a few other places that
// covers none of them. Placed once, when the hint starts (the course is built by then).
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/UI/UIGeometry.h"

namespace qarvel {

class GameController;

class SwipeHintPlacement : public qe::Component {
public:
    GameController* gameController = nullptr;
    // World units kept clear around the tee and the ball, and around the cup and the flag.
    float ballClearance = 0.35f;
    float cupClearance = 0.25f;

    void Start() override;

    // The first of `centres` (screen pixels) at which a hint of `size` lies wholly on a screen of
    // `screen` pixels and overlaps none of `keepClear`; the first one if none does.
    static qe::Vector2 ChooseCentre(const std::vector<qe::Vector2>& centres, qe::Vector2 size,
                                    qe::Vector2 screen, const std::vector<qe::Rect>& keepClear);
};

}  // namespace qarvel
