/*
 * Blocks the aim while the panel is active and releases it on one of several ways out, all ending
 * in RewardSuccessful. ButtonWatchRewardedAd clears the two flags and picks an ad; the manager
 * then reports back by name through AdManagerHandleUpdate, for which the panel is registered from
 * OnEnable to OnDisable. Hiding the object in RewardSuccessful is what ends the listening and
 * frees the aim.
 */
#include "Assets/Scripts/ScriptsCanvasUI/PanelRewardedAd.h"

#include "Assets/Scripts/ScriptsGlobal/ClickSound.h"
#include "Assets/Scripts/ScriptsMain/ArrowController.h"
#include "Engine/Core/SceneObject.h"

namespace qarvel {

void PanelRewardedAd::OnEnable() {
    if (AdManager::instance) {
        AdManager::instance->AddListener(gameObject);
    }
    if (arrowControllerReference) {
        arrowControllerReference->arrowActive = false;
    }
}

void PanelRewardedAd::OnDisable() {
    if (AdManager::instance) {
        AdManager::instance->RemoveListener(gameObject);
    }
    if (arrowControllerReference) {
        arrowControllerReference->arrowActive = true;
    }
}

void PanelRewardedAd::ButtonWatchRewardedAd() {
    PlayClickSound();
    // A flag left from an earlier ad could otherwise let an ad closed without a reward count as
    // watched.
    ResetRewardValues();
    AdManager* ads = AdManager::instance;
    if (ads && ads->RewardedAdIsLoaded()) {
        ads->ShowRewardedAd();
    } else if (ads && ads->InterstitialIsLoaded()) {
        ads->ShowInterstitial();
    } else {
        RewardSuccessful();
    }
}

void PanelRewardedAd::AdManagerHandleUpdate(const std::string& handle) {
    if (handle == "HandleRewardedAdOpening") {
        handleRewardedAdOpening = true;
    }
    // Both flags must be set by now, so the reward has to be reported before the close.
    if (handle == "HandleRewardedAdClosed" && handleRewardedAdOpening && handleUserEarnedReward) {
        RewardSuccessful();
    }
    if (handle == "HandleUserEarnedReward") {
        handleUserEarnedReward = true;
    }
    if (handle == "HandleRewardedAdFailedToShow" || handle == "HandleInterstitialOpened" ||
        handle == "HandleInterstitialClosed") {
        RewardSuccessful();
    }
}

void PanelRewardedAd::RewardSuccessful() {
    if (panelAdsObj) {
        panelAdsObj->SetActive(false);
    }
    gameObject->SetActive(false);
}

void PanelRewardedAd::ResetRewardValues() {
    handleRewardedAdOpening = false;
    handleUserEarnedReward = false;
}

}  // namespace qarvel
