/*
 * Makes an AdManager object whose ad-unit ids and retry times come from AdManagerSettings. The
 * object is switched off, filled and switched on again, so the component wakes with its settings
 * in place.
 */
#include "Assets/Scenes/AdManagerObject.h"

#include "Assets/Scripts/ScriptsGlobal/AdManager.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"

namespace qarvel {

qe::SceneObject* AddAdManager(qe::Scene& scene) {
    qe::SceneObject* object = scene.CreateObject("AdManager");
    // Held inactive while its values are set: in a running scene a new component wakes at once.
    object->SetActive(false);
    auto* manager = object->AddComponent<AdManager>();
    manager->bannerAdaptiveAdUnitId = AdManagerSettings::bannerAdaptiveAdUnitId;
    manager->bannerMediumRectangleAdUnitId = AdManagerSettings::bannerMediumRectangleAdUnitId;
    manager->interstitialAdUnitId = AdManagerSettings::interstitialAdUnitId;
    manager->rewardedAdUnitId = AdManagerSettings::rewardedAdUnitId;
    manager->tryToLoadBannerAdaptiveAdCounterMax = AdManagerSettings::bannerAdaptiveRetrySeconds;
    manager->tryToLoadBannerMediumRectangleAdCounterMax =
        AdManagerSettings::bannerMediumRectangleRetrySeconds;
    manager->tryToLoadInterstitialAdCounterMax = AdManagerSettings::interstitialRetrySeconds;
    manager->tryToLoadRewardedAdCounterMax = AdManagerSettings::rewardedRetrySeconds;
    // This has to stay last: a field set after it would come too late for anything the manager
    // reads as it wakes.
    object->SetActive(true);
    return object;
}

}  // namespace qarvel
