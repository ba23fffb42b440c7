#pragma once
// The game scene's ad helper: once the pacing flag is up it offers an interstitial at the next scene
// start, ball reset or endless restart, after a short overlay. It listens to the ad event broadcast:
// any full-screen ad event restarts the 90-second count.
#include <string>

#include "Assets/Scripts/ScriptsGlobal/AdManager.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Routine.h"

namespace qe {
class SceneObject;
}

namespace qarvel {

class PanelAds;

class AdsHelper : public qe::Component, public AdEventListener {
public:
    PanelAds* panelAdsReference = nullptr;
    qe::SceneObject* panelAdsObj = nullptr;
    // Kept for the scene: no call of the game opens the rewarded panel.
    qe::SceneObject* panelRewardedAdObj = nullptr;
    // Real seconds before looking for a loaded interstitial; a setting of the scene.
    float recognizeDelay = 0.2f;

    void OnEnable() override;
    void OnDisable() override;

    // Starts ShowAdInterstitialOrRewarded when an ad is due and the training run is over.
    void ShowCounterAdInterstitialOrRewarded();
    qe::Routine ShowAdInterstitialOrRewarded();
    void ResetVariables();
    void AdManagerHandleUpdate(const std::string& handle) override;
};

}  // namespace qarvel
