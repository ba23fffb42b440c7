#pragma once
// The only part of the game that talks to the ad network. One instance lives for the whole run (the
// first one made wins and survives scene loads; later copies remove themselves): it starts the
// network once, requests the two banners, the interstitial and the rewarded ad in turn, asks again
// after use or failure, shows and hides them on request, and tells its listener objects about
// full-screen ad events.
#include <memory>
#include <string>
#include <vector>

#include "Assets/Scripts/ScriptsGlobal/RunState.h"
#include "Engine/Ads/AdRequest.h"
#include "Engine/Ads/BannerView.h"
#include "Engine/Ads/InterstitialAd.h"
#include "Engine/Ads/RewardedAd.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Routine.h"

namespace qe {
class SceneObject;
}

namespace qarvel {

class AdManager : public qe::Component {
public:
    // Kept in the run state, which forgets it with the rest of the run.
    static inline AdManager*& instance = runState.adManager;

    // Listeners of the ad event broadcast, in the order they registered.
    std::vector<qe::SceneObject*> objectReferences;

    std::unique_ptr<qe::Ads::BannerView> bannerView1;  // the adaptive banner, bottom
    std::unique_ptr<qe::Ads::BannerView> bannerView2;  // the medium rectangle, top right
    std::unique_ptr<qe::Ads::InterstitialAd> interstitial;
    std::unique_ptr<qe::Ads::RewardedAd> rewardedAd;

    // Retry timers, in the order they are checked each frame; the limits are settings of the scene.
    bool tryToLoadBannerAdaptiveAd = false;
    float tryToLoadBannerAdaptiveAdCounter = 0;
    float tryToLoadBannerAdaptiveAdCounterMax = 30;
    bool tryToLoadBannerMediumRectangleAd = false;
    float tryToLoadBannerMediumRectangleAdCounter = 0;
    float tryToLoadBannerMediumRectangleAdCounterMax = 30;
    bool tryToLoadInterstitialAd = false;
    float tryToLoadInterstitialAdCounter = 0;
    float tryToLoadInterstitialAdCounterMax = 30;
    bool tryToLoadRewardedAd = false;
    float tryToLoadRewardedAdCounter = 0;
    float tryToLoadRewardedAdCounterMax = 30;

    // One ad-unit id per kind; settings of the scene.
    std::string bannerAdaptiveAdUnitId;
    std::string bannerMediumRectangleAdUnitId;
    std::string interstitialAdUnitId;
    std::string rewardedAdUnitId;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ShowBannerAdaptiveAd();
    void HideBannerAdaptiveAd();
    void ShowBannerMediumRectangleAd();
    void HideBannerMediumRectangleAd();
    void HideAllBanners();

    // True when an ad of that kind has loaded and the network says it can be shown.
    bool InterstitialIsLoaded() const;
    void ShowInterstitial();
    bool RewardedAdIsLoaded() const;
    void ShowRewardedAd();

    // Each destroys the ad of its kind first, then starts a new load.
    void RequestBannerAdaptiveAd();
    void RequestBannerMediumRectangleAd();
    void RequestInterstitialAd();
    void RequestRewardedAd();

    // Keyword "game"; without the player's consent "PlayerConsent" = "true", also the extra npa=1.
    qe::Ads::AdRequest CreateAdRequest() const;

    // Calls AdManagerHandleUpdate(handle) on every listener object and the objects below it. The count
    // is read afresh before every step, so a listener leaving during its own notice ends nothing.
    void SendHandleUpdate(const std::string& handle);

    // Requests the four kinds in turn, with real-time pauses between them.
    qe::Routine StartAdRequests();

    // A listener adds its object when it becomes active and removes it when it becomes inactive.
    void AddListener(qe::SceneObject* object);
    void RemoveListener(qe::SceneObject* object);

private:
    void WireBanner(qe::Ads::BannerView& banner, bool adaptive);
    void WireInterstitial(qe::Ads::InterstitialAd& ad);
    void WireRewarded(qe::Ads::RewardedAd& ad);
    // Adds dt to an armed timer; true (and disarmed, counter 0) once it passed its limit.
    static bool TimerDue(bool& armed, float& counter, float limit, float dt);

    // Outlives the manager when a network callback is still queued, so the callback can see it is gone.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

// The listener operation of the ad event broadcast; components that want the notices derive from it.
class AdEventListener {
public:
    virtual ~AdEventListener() = default;
    virtual void AdManagerHandleUpdate(const std::string& handle) = 0;
};

}  // namespace qarvel
