#pragma once
// Counts the presses of the next-course button and, at set counts, opens the rate or the share panel
// at the start of the scene that follows the press. The count lives in the run state, so it carries
// over from scene to scene and starts again at 0 with the application.
#include "Engine/Core/Component.h"

namespace qe {
class SceneObject;
}

namespace qarvel {

class CountersEvents : public qe::Component {
public:
    // The length of the count cycle, and the counts at which each panel opens (scene values).
    int countersEventsCounterMax = 10;
    int showCounterPanelRateAppObj = 3;
    int showCounterPanelShareObj = 7;
    // The two panels; either may be absent.
    qe::SceneObject* panelRateAppObj = nullptr;
    qe::SceneObject* panelShareObj = nullptr;

    void Start() override;

    // One more press, wrapping at countersEventsCounterMax; the next scene's start looks at it.
    void CounterIncrease();
    // Opens the panels whose count has come, the rate panel only until the player went to rate.
    void DoEvent();
    void ShowCounterPanelRateAppObj();
    void ShowCounterPanelShareObj();
};

}  // namespace qarvel
