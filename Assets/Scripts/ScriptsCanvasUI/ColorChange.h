#pragma once
// Fades an image and/or a label through a cycle of colours on game time, so it holds still while the
// game is paused. Shown again, it goes on from where it stopped.
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/MathTypes.h"

namespace qe {
class UIImage;
class Text;
}  // namespace qe

namespace qarvel {

class ColorChange : public qe::Component {
public:
    qe::UIImage* imagePanelColoring = nullptr;  // may be empty
    qe::Text* textColoring = nullptr;           // may be empty
    std::vector<qe::Color> colors;
    int currentIndex = 0;
    int nextIndex = 0;
    float changeColourTime = 2;  // seconds per step
    float timer = 0;

    void OnEnable() override;
    void Update() override;
    // The colour between colors[currentIndex] and colors[nextIndex] for the timer.
    qe::Color CurrentColour() const;
};

}  // namespace qarvel
