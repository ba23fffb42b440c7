/*
 * Shows or clears the advertising around an interruption, taking turns between two layouts through
 * the shared bannerHouseAdSwitchCounter, which holds the layout to show next. Showing the first
 * layout does not hide the promotion area left by the second, so a call with false belongs between
 * two shows.
 */
#include "Assets/Scripts/ScriptsMain/AdsPanelsHelper.h"

#include <algorithm>

#include "Assets/Scripts/ScriptsGlobal/AdManager.h"
#include "Assets/Scripts/ScriptsGlobal/GlobalStaticVariables.h"
#include "Engine/Core/SceneObject.h"

namespace qarvel {

void AdsPanelsHelper::ShowBannerHouseAd(bool showHide) {
    if (!showHide) {
        if (AdManager::instance) {
            AdManager::instance->HideAllBanners();
        }
        if (houseAdsContrObj) {
            houseAdsContrObj->SetActive(false);
        }
        return;
    }

    int& next = GlobalStaticVariables::bannerHouseAdSwitchCounter;
    // A value outside 1..2, such as an initial 0, starts with the nearest layout.
    next = std::clamp(next, 1, 2);
    // An interstitial is about to be offered: no banner now.
    const bool adDue = GlobalStaticVariables::timeToShowInterstitialAdOrRewardedAd;
    if (next == 1) {
        if (!adDue && AdManager::instance) {
            AdManager::instance->ShowBannerMediumRectangleAd();
        }
        // The turn passes on even when a due interstitial kept the banner away.
        next = 2;
    } else {
        if (!adDue && AdManager::instance) {
            AdManager::instance->ShowBannerAdaptiveAd();
        }
        if (houseAdsContrObj) {
            houseAdsContrObj->SetActive(true);
        }
        next = 1;
    }
}

}  // namespace qarvel
