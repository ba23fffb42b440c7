#pragma once
// A panel that holds the aim until the player has watched an ad: the watch button shows a rewarded ad
// (or an interstitial, or lets the player go on when neither has loaded), and the panel closes once
// the ad has opened, paid its reward and closed.
#include <string>

#include "Assets/Scripts/ScriptsGlobal/AdManager.h"
#include "Engine/Core/Component.h"

namespace qe {
class SceneObject;
}

namespace qarvel {

class ArrowController;

class PanelRewardedAd : public qe::Component, public AdEventListener {
public:
    ArrowController* arrowControllerReference = nullptr;
    // Closed together with the panel when the player may go on; set in the scene.
    qe::SceneObject* panelAdsObj = nullptr;
    bool handleRewardedAdOpening = false;
    bool handleUserEarnedReward = false;

    void OnEnable() override;
    void OnDisable() override;

    void ButtonWatchRewardedAd();
    void AdManagerHandleUpdate(const std::string& handle) override;
    void RewardSuccessful();
    void ResetRewardValues();
};

}  // namespace qarvel
