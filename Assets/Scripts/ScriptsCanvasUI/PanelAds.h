#pragma once
// The ad overlay shown for a moment before an interstitial opens. It closes itself 3 seconds of game
// time after opening if no interstitial event closed it before.
#include "Engine/Core/Component.h"

namespace qe {
class SceneObject;
}

namespace qarvel {

class PanelAds : public qe::Component {
public:
    // The overlay's centre content, shown while it waits for the interstitial.
    qe::SceneObject* centerObjects = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void HardClose();
    void HideCenterObjs();
};

}  // namespace qarvel
