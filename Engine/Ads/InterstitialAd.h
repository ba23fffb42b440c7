#pragma once
// A full-screen interstitial. It exists only once loaded; it can be shown once.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Engine/Ads/AdRequest.h"
#include "Engine/Ads/FullScreenContentEvents.h"

namespace qe::Ads {

class AdNetwork;

class InterstitialAd : public FullScreenContentEvents {
public:
    // On success the ad is present and the error absent; on failure the other way round.
    using LoadCallback =
        std::function<void(std::unique_ptr<InterstitialAd> ad, std::optional<AdError> error)>;

    virtual ~InterstitialAd() = default;

    static void Load(AdNetwork& network, const std::string& adUnitId, const AdRequest& request,
                     LoadCallback completion);

    virtual bool CanShowAd() const = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
};

}  // namespace qe::Ads
