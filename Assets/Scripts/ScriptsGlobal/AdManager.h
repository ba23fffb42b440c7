#pragma once
// The one component that talks to the ad network. One instance lives for the whole run (the first
// one made wins and survives scene loads; later copies remove themselves), so callers reach it
// through `instance` and go on without an ad when it is empty. For now it shows and hides the two
// banners it holds; requesting them and the full-screen ads come with the ad network's wiring.
#include <memory>

#include "Assets/Scripts/ScriptsGlobal/RunState.h"
#include "Engine/Ads/BannerView.h"
#include "Engine/Core/Component.h"

namespace qarvel {

class AdManager : public qe::Component {
public:
    // Kept in the run state, which forgets it with the rest of the run.
    static inline AdManager*& instance = runState.adManager;

    // The adaptive banner at the bottom, and the medium rectangle at the top right; either may be absent.
    std::unique_ptr<qe::Ads::BannerView> bannerView1;
    std::unique_ptr<qe::Ads::BannerView> bannerView2;

    void Awake() override;
    void OnDestroy() override;

    // Each shows or hides its banner when it exists, and does nothing otherwise.
    void ShowBannerAdaptiveAd();
    void HideBannerAdaptiveAd();
    void ShowBannerMediumRectangleAd();
    void HideBannerMediumRectangleAd();
    void HideAllBanners();
};

}  // namespace qarvel
