#pragma once
// A full-screen rewarded ad. Show takes the reward callback, called only when the ad was watched to the end.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Engine/Ads/AdRequest.h"
#include "Engine/Ads/FullScreenContentEvents.h"

namespace qe::Ads {

class AdNetwork;

class RewardedAd : public FullScreenContentEvents {
public:
    using LoadCallback = std::function<void(std::unique_ptr<RewardedAd> ad, std::optional<AdError> error)>;
    using RewardCallback = std::function<void(const Reward&)>;

    virtual ~RewardedAd() = default;

    static void Load(AdNetwork& network, const std::string& adUnitId, const AdRequest& request,
                     LoadCallback completion);

    virtual bool CanShowAd() const = 0;
    virtual void Show(RewardCallback onUserEarnedReward) = 0;
    virtual void Destroy() = 0;
};

}  // namespace qe::Ads
