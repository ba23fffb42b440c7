/*
 * Loads and shows two banners, an interstitial and a rewarded ad, and tells listening objects what
 * happens to the full-screen ones. Start sets up the network, then StartAdRequests loads the four
 * one after another. A failed load or showing only arms a flag; Update counts game time for each
 * armed flag and requests that ad again once its limit has passed. Ad events go out as strings
 * through SendHandleUpdate to the AdEventListener components of registered objects. The alive
 * flag, held weakly by the start and full-screen load callbacks, keeps late answers away from a
 * destroyed manager.
 */
#include "Assets/Scripts/ScriptsGlobal/AdManager.h"

#include <algorithm>

#include "Assets/Scripts/ScriptsGlobal/PrefsKeys.h"
#include "Engine/Ads/AdNetwork.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/SingleInstance.h"
#include "Engine/Storage/PlayerPrefs.h"

namespace qarvel {

using qe::Ads::AdPosition;
using qe::Ads::AdSize;

void AdManager::Awake() {
    qe::ClaimSingleInstance(instance, this);
}

// Until the object itself is freed the weak pointers held by callbacks can still be locked, so the
// value, not just the pointer, has to tell them to stop.
void AdManager::OnDestroy() {
    *alive = false;
    qe::ReleaseSingleInstance(instance, this);
}

void AdManager::Start() {
    // A second manager that does not hold the instance must not start the network or load ads
    // again.
    if (instance != this) {
        return;
    }
    qe::Ads::AdNetwork& network = engine().ads();
    network.SetAppPauseOnFullScreenAd(true);
    network.SetRequestConfiguration(
        qe::Ads::RequestConfiguration::Builder()
            .SetTagForChildDirectedTreatment(qe::Ads::TagForChildDirectedTreatment::False)
            .Build());
    // The callback may come on another thread: it only hands the start back to the frame loop.
    std::weak_ptr<bool> live = alive;
    network.Initialize([this, live, &network](const qe::Ads::InitializationStatus&) {
        network.RunOnMainThread([this, live] {
            // Tested here, on the main thread, and not in the outer callback: the manager may be
            // destroyed while the call waits its turn.
            if (auto still = live.lock(); still && *still) {
                StartCoroutine(StartAdRequests());
            }
        });
    });
}

// Counted from the start, the requests go out at about 0, 2, 4 and 8 seconds of real time, so a
// paused game does not delay them. Both banners are hidden at once and wait for a Show method.
qe::Routine AdManager::StartAdRequests() {
    RequestBannerAdaptiveAd();
    if (bannerView1) {
        bannerView1->Hide();
    }
    co_await qe::WaitForSecondsRealtime{2};
    RequestBannerMediumRectangleAd();
    if (bannerView2) {
        bannerView2->Hide();
    }
    co_await qe::WaitForSecondsRealtime{2};
    RequestInterstitialAd();
    co_await qe::WaitForSecondsRealtime{4};
    RequestRewardedAd();
}

// Counts only while armed and fires once the sum is above the limit: with a limit of 10 and steps
// of 4 the sums are 4, 8 and 12, so the third call returns true. It then disarms and clears the
// counter, so the next failure starts a full wait again.
bool AdManager::TimerDue(bool& armed, float& counter, float limit, float dt) {
    if (!armed) {
        return false;
    }
    counter += dt;
    if (!(counter > limit)) {
        return false;
    }
    armed = false;
    counter = 0;
    return true;
}

void AdManager::Update() {
    if (instance != this) {
        return;
    }
    const float dt = engine().time.deltaTime;  // game time: a paused game holds every retry
    // The timer is disarmed before the request runs, so a failure reported during the request arms
    // it anew instead of being wiped. The new view is hidden like the first.
    if (TimerDue(tryToLoadBannerAdaptiveAd, tryToLoadBannerAdaptiveAdCounter,
                 tryToLoadBannerAdaptiveAdCounterMax, dt)) {
        RequestBannerAdaptiveAd();
        HideBannerAdaptiveAd();
    }
    if (TimerDue(tryToLoadBannerMediumRectangleAd, tryToLoadBannerMediumRectangleAdCounter,
                 tryToLoadBannerMediumRectangleAdCounterMax, dt)) {
        RequestBannerMediumRectangleAd();
        HideBannerMediumRectangleAd();
    }
    if (TimerDue(tryToLoadInterstitialAd, tryToLoadInterstitialAdCounter, tryToLoadInterstitialAdCounterMax,
                 dt)) {
        RequestInterstitialAd();
    }
    if (TimerDue(tryToLoadRewardedAd, tryToLoadRewardedAdCounter, tryToLoadRewardedAdCounterMax, dt)) {
        RequestRewardedAd();
    }
}

// --- banners ---------------------------------------------------------------------------------

void AdManager::ShowBannerAdaptiveAd() {
    if (bannerView1) {
        bannerView1->Show();
    }
}

void AdManager::HideBannerAdaptiveAd() {
    if (bannerView1) {
        bannerView1->Hide();
    }
}

void AdManager::ShowBannerMediumRectangleAd() {
    if (bannerView2) {
        bannerView2->Show();
    }
}

void AdManager::HideBannerMediumRectangleAd() {
    if (bannerView2) {
        bannerView2->Hide();
    }
}

void AdManager::HideAllBanners() {
    HideBannerAdaptiveAd();
    HideBannerMediumRectangleAd();
}

void AdManager::RequestBannerAdaptiveAd() {
    if (bannerView1) {
        bannerView1->Destroy();
        bannerView1.reset();
    }
    bannerView1 = engine().ads().CreateBannerView(
        bannerAdaptiveAdUnitId, AdSize::AnchoredAdaptiveForCurrentOrientation(AdSize::FullWidth),
        AdPosition::Bottom);
    if (!bannerView1) {
        return;
    }
    // Wired before LoadAd, so that a failure reported at once still arms the retry.
    WireBanner(*bannerView1, true);
    bannerView1->LoadAd(CreateAdRequest());
}

void AdManager::RequestBannerMediumRectangleAd() {
    if (bannerView2) {
        bannerView2->Destroy();
        bannerView2.reset();
    }
    bannerView2 = engine().ads().CreateBannerView(bannerMediumRectangleAdUnitId, AdSize::MediumRectangle(),
                                                  AdPosition::TopRight);
    if (!bannerView2) {
        return;
    }
    WireBanner(*bannerView2, false);
    bannerView2->LoadAd(CreateAdRequest());
}

void AdManager::WireBanner(qe::Ads::BannerView& banner, bool adaptive) {
    if (adaptive) {
        // A failed adaptive banner also renews the medium rectangle at its next retry.
        banner.onBannerAdLoadFailed = [this](const qe::Ads::AdError&) {
            tryToLoadBannerAdaptiveAd = true;
            tryToLoadBannerMediumRectangleAd = true;
        };
    } else {
        banner.onBannerAdLoadFailed = [this](const qe::Ads::AdError&) {
            tryToLoadBannerMediumRectangleAd = true;
        };
    }
}

// --- full-screen ads -------------------------------------------------------------------------

bool AdManager::InterstitialIsLoaded() const {
    // The pointer is null from a request until its load succeeds; after that CanShowAd decides.
    return interstitial && interstitial->CanShowAd();
}

void AdManager::ShowInterstitial() {
    // Without a ready ad nothing is shown and no event follows, so a caller that waits for one
    // must test first, as PanelRewardedAd does.
    if (InterstitialIsLoaded()) {
        interstitial->Show();
    }
}

bool AdManager::RewardedAdIsLoaded() const {
    return rewardedAd && rewardedAd->CanShowAd();
}

void AdManager::ShowRewardedAd() {
    if (RewardedAdIsLoaded()) {
        // The reward is told by the paid event, not by this callback.
        rewardedAd->Show([](const qe::Ads::Reward&) {});
    }
}

void AdManager::RequestInterstitialAd() {
    if (interstitial) {
        interstitial->Destroy();
        interstitial.reset();
    }
    std::weak_ptr<bool> live = alive;
    qe::Ads::InterstitialAd::Load(engine().ads(), interstitialAdUnitId, CreateAdRequest(),
                                  [this, live](std::unique_ptr<qe::Ads::InterstitialAd> ad,
                                               const std::optional<qe::Ads::AdError>& error) {
                                      // A load can answer after the manager is gone; this test
                                      // must come before any member is touched.
                                      if (auto still = live.lock(); !still || !*still) {
                                          return;
                                      }
                                      if (ad && !error) {
                                          interstitial = std::move(ad);
                                          WireInterstitial(*interstitial);
                                      } else {
                                          tryToLoadInterstitialAd = true;
                                      }
                                  });
}

void AdManager::RequestRewardedAd() {
    if (rewardedAd) {
        rewardedAd->Destroy();
        rewardedAd.reset();
    }
    std::weak_ptr<bool> live = alive;
    qe::Ads::RewardedAd::Load(
        engine().ads(), rewardedAdUnitId, CreateAdRequest(),
        [this, live](std::unique_ptr<qe::Ads::RewardedAd> ad, const std::optional<qe::Ads::AdError>& error) {
            if (auto still = live.lock(); !still || !*still) {
                return;
            }
            // Success takes both an ad and no error; anything else arms the retry in Update.
            if (ad && !error) {
                rewardedAd = std::move(ad);
                WireRewarded(*rewardedAd);
            } else {
                tryToLoadRewardedAd = true;
            }
        });
}

void AdManager::WireInterstitial(qe::Ads::InterstitialAd& ad) {
    ad.onAdFullScreenContentOpened = [this] { SendHandleUpdate("HandleInterstitialOpened"); };
    // Listeners hear of the close before the next ad is requested. A failed showing waits for the
    // timer instead of loading at once.
    ad.onAdFullScreenContentClosed = [this] {
        SendHandleUpdate("HandleInterstitialClosed");
        RequestInterstitialAd();
    };
    ad.onAdFullScreenContentFailed = [this](const qe::Ads::AdError&) { tryToLoadInterstitialAd = true; };
}

// The strings are a contract with PanelRewardedAd, which compares them exactly: a renamed one
// still compiles but matches nothing there.
void AdManager::WireRewarded(qe::Ads::RewardedAd& ad) {
    ad.onAdPaid = [this](const qe::Ads::AdValue&) { SendHandleUpdate("HandleUserEarnedReward"); };
    ad.onAdFullScreenContentOpened = [this] { SendHandleUpdate("HandleRewardedAdOpening"); };
    ad.onAdFullScreenContentClosed = [this] {
        SendHandleUpdate("HandleRewardedAdClosed");
        RequestRewardedAd();
    };
    ad.onAdFullScreenContentFailed = [this](const qe::Ads::AdError&) {
        SendHandleUpdate("HandleRewardedAdFailedToShow");
        tryToLoadRewardedAd = true;
    };
}

qe::Ads::AdRequest AdManager::CreateAdRequest() const {
    // Read afresh for each request, so a new answer counts from the next one while ads already
    // loaded keep the old terms. A missing answer reads as "false", and everything but "true" adds
    // npa=1, which asks for non-personalised ads.
    const std::string consent = engine().prefs().GetString(PrefsKeys::PlayerConsent, "false");
    qe::Ads::AdRequest::Builder builder;
    builder.AddKeyword("game");
    if (consent != "true") {
        builder.AddExtra("npa", "1");
    }
    return builder.Build();
}

// --- the broadcast ---------------------------------------------------------------------------

void AdManager::AddListener(qe::SceneObject* object) {
    // An object listed twice would get each event twice.
    if (object &&
        std::find(objectReferences.begin(), objectReferences.end(), object) == objectReferences.end()) {
        objectReferences.push_back(object);
    }
}

void AdManager::RemoveListener(qe::SceneObject* object) {
    objectReferences.erase(std::remove(objectReferences.begin(), objectReferences.end(), object),
                           objectReferences.end());
}

void AdManager::SendHandleUpdate(const std::string& handle) {
    for (size_t i = 0; i < objectReferences.size(); ++i) {
        qe::SceneObject* object = objectReferences[i];
        if (!object || object->markedForDestroy) {
            continue;
        }
        // The search takes in the object's children, so registering a panel's root is enough for
        // listeners placed below it.
        for (AdEventListener* listener : object->GetComponentsInChildren<AdEventListener>()) {
            listener->AdManagerHandleUpdate(handle);
        }
    }
}

}  // namespace qarvel
