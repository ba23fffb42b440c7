#pragma once
// The controller of both pack-completed scenes: applause, then a whistle a second later, and a home
// button to the course menu, which then opens where play goes on (pack 2, or endless mode).
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Routine.h"

namespace qe {
class SceneObject;
}

namespace qarvel {

class PackCompletedController : public qe::Component {
public:
    static constexpr float kWhistleDelay = 1.0f;
    static constexpr float kCheerVolume = 0.9f;

    int targetFrameRate = 60;
    // The share and rate panels; either may be absent.
    qe::SceneObject* panelShareObj = nullptr;
    qe::SceneObject* panelRateAppObj = nullptr;

    PackCompletedController();

    void Awake() override;
    void Start() override;
    void Update() override;

    void ButtonGoToHomeScene();
    void PlayWhistle();

private:
    bool sceneChangePending = false;
};

}  // namespace qarvel
