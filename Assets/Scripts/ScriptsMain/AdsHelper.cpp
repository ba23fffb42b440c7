/*
 * Offers an interstitial when the shared pacing flag is up and training is over. The offer runs as
 * a routine: a short wait, a check for a loaded ad, a one-second overlay, then the ad. The routine
 * leaves the pacing flag alone; the event that comes back through AdManagerHandleUpdate clears it
 * and restarts the count.
 */
#include "Assets/Scripts/ScriptsMain/AdsHelper.h"

#include <algorithm>

#include "Assets/Scripts/ScriptsCanvasUI/PanelAds.h"
#include "Assets/Scripts/ScriptsGlobal/GlobalStaticVariables.h"
#include "Assets/Scripts/ScriptsGlobal/PrefsKeys.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Storage/PlayerPrefs.h"

namespace qarvel {

void AdsHelper::OnEnable() {
    // Registration comes before the offer, so this helper is already listening when the ad's
    // events arrive.
    if (AdManager::instance) {
        AdManager::instance->AddListener(gameObject);
    }
    ShowCounterAdInterstitialOrRewarded();
}

void AdsHelper::OnDisable() {
    if (AdManager::instance) {
        AdManager::instance->RemoveListener(gameObject);
    }
}

void AdsHelper::ShowCounterAdInterstitialOrRewarded() {
    const bool training = engine().prefs().GetString(PrefsKeys::LevelsTraining, "false") == "true";
    if (!training && GlobalStaticVariables::timeToShowInterstitialAdOrRewardedAd) {
        StartCoroutine(ShowAdInterstitialOrRewarded());
    }
}

qe::Routine AdsHelper::ShowAdInterstitialOrRewarded() {
    co_await qe::EndOfFrame{};
    co_await qe::WaitForSecondsRealtime{recognizeDelay};
    // Kept as the shared counter has always been kept; nothing chooses the kind of ad by it yet.
    const int most = GlobalStaticVariables::tmpModeEndless ? 4 : 3;
    // A reference to the shared counter, so the value outlives this helper and carries over
    // between scenes.
    int& adType = GlobalStaticVariables::adTypeCounter;
    AdManager* ads = AdManager::instance;
    if (ads && ads->InterstitialIsLoaded()) {
        // The limit differs by mode: a 4 left by an endless run becomes 3 in a course, and the
        // increment below then wraps it to 1.
        adType = std::clamp(adType, 1, most);
        ads->HideAllBanners();
        if (panelAdsObj) {
            panelAdsObj->SetActive(true);
        }
        co_await qe::WaitForSecondsRealtime{1};
        if (panelAdsReference) {
            panelAdsReference->HideCenterObjs();
        }
        // The manager may have gone while the overlay showed (the app is closing).
        if (AdManager::instance) {
            AdManager::instance->ShowInterstitial();
        }
    } else if (ads) {
        // Nothing was loaded, so one is requested for later. The pacing flag stays up, which lets
        // the next scene start or ball reset try again.
        ads->RequestInterstitialAd();
    }
    if (++adType > most) {
        adType = 1;
    }
    co_await qe::NextFrame{};
}

void AdsHelper::ResetVariables() {
    GlobalStaticVariables::timeCounterSeconds = 0;
    GlobalStaticVariables::timeToShowInterstitialAdOrRewardedAd = false;
}

void AdsHelper::AdManagerHandleUpdate(const std::string& handle) {
    // Either event takes the overlay down, while any handle at all resets the pacing.
    if ((handle == "HandleInterstitialOpened" || handle == "HandleInterstitialClosed") && panelAdsObj) {
        panelAdsObj->SetActive(false);
    }
    ResetVariables();
}

}  // namespace qarvel
