#pragma once
// The handles the local ad network gives the game: a banner view and the two full-screen ads. Each
// reaches the network's state by id through a weak pointer, so a handle outliving its network does nothing.
#include <memory>

#include "Engine/Ads/BannerView.h"
#include "Engine/Ads/InterstitialAd.h"
#include "Engine/Ads/RewardedAd.h"

namespace qe::Ads {

class LocalAdCore;

class LocalBannerView final : public BannerView {
public:
    LocalBannerView(std::weak_ptr<LocalAdCore> core, int id, AdSize size, AdPosition position);
    ~LocalBannerView() override;

    void LoadAd(const AdRequest& request) override;
    void Show() override;
    void Hide() override;
    void Destroy() override;
    AdSize GetAdSize() const override { return size; }
    AdPosition GetPosition() const override { return position; }

private:
    std::weak_ptr<LocalAdCore> core;
    int id;
    AdSize size;
    AdPosition position;
};

// What an interstitial and a rewarded ad have in common here: a handle into the core, by id.
template <class Ad>
class LocalFullScreenAd : public Ad {
public:
    LocalFullScreenAd(std::weak_ptr<LocalAdCore> c, int i) : core(std::move(c)), id(i) {}
    ~LocalFullScreenAd() override { Destroy(); }

    bool CanShowAd() const override;
    void Destroy() final;

protected:
    std::weak_ptr<LocalAdCore> core;
    int id;
};

class LocalInterstitialAd final : public LocalFullScreenAd<InterstitialAd> {
public:
    using LocalFullScreenAd::LocalFullScreenAd;
    void Show() override;
};

class LocalRewardedAd final : public LocalFullScreenAd<RewardedAd> {
public:
    using LocalFullScreenAd::LocalFullScreenAd;
    void Show(RewardCallback onUserEarnedReward) override;
};

extern template class LocalFullScreenAd<InterstitialAd>;
extern template class LocalFullScreenAd<RewardedAd>;

}  // namespace qe::Ads
