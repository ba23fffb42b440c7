/*
 * Moves along a ring of colours, blending from the current one to the next as the timer runs.
 * Update advances the timer and the indexes, then gives the result of CurrentColour to whichever
 * targets are set; with no colours it leaves them alone.
 */
#include "Assets/Scripts/ScriptsCanvasUI/ColorChange.h"

#include <algorithm>

#include "Engine/Core/Engine.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIImage.h"

namespace qarvel {

void ColorChange::OnEnable() {
    const int n = static_cast<int>(colors.size());
    if (n == 0) return;
    nextIndex = (currentIndex + 1) % n;
}

void ColorChange::Update() {
    const int n = static_cast<int>(colors.size());
    if (n == 0) return;
    timer += engine().time.deltaTime;
    if (timer > changeColourTime) {
        // The timer restarts at the colour just reached, so the blend goes on without a jump.
        timer = 0;
        currentIndex = (currentIndex + 1) % n;
        nextIndex = (currentIndex + 1) % n;
    }
    const qe::Color c = CurrentColour();
    if (imagePanelColoring) imagePanelColoring->color = c;
    if (textColoring) textColoring->color = c;
}

qe::Color ColorChange::CurrentColour() const {
    const int n = static_cast<int>(colors.size());
    if (n == 0) return {1, 1, 1, 1};
    // Indexes set in a scene may be out of range: they are taken modulo the cycle.
    const qe::Color a = colors[static_cast<size_t>(((currentIndex % n) + n) % n)];
    const qe::Color b = colors[static_cast<size_t>(((nextIndex % n) + n) % n)];
    // With a step time of zero or less, the next colour is shown outright instead of dividing by
    // it.
    const float t = changeColourTime > 0 ? std::clamp(timer / changeColourTime, 0.0f, 1.0f) : 1.0f;
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace qarvel
