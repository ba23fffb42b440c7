#pragma once
// A banner view: created with an ad-unit id, a size and a position, then loaded, shown and hidden.
// A new view is visible: it appears as soon as it has loaded unless it is hidden first.
// Its events arrive on the frame-loop thread; a handler may destroy the view.
#include <functional>

#include "Engine/Ads/AdRequest.h"
#include "Engine/Ads/AdSize.h"
#include "Engine/Ads/AdTypes.h"

namespace qe::Ads {

class BannerView {
public:
    virtual ~BannerView() = default;

    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Removes the view for good; every later call on it does nothing. The destructor does the same.
    virtual void Destroy() = 0;

    virtual AdSize GetAdSize() const = 0;
    virtual AdPosition GetPosition() const = 0;

    std::function<void()> onBannerAdLoaded;
    std::function<void(const AdError&)> onBannerAdLoadFailed;
    std::function<void(const AdValue&)> onAdPaid;
    std::function<void()> onAdImpressionRecorded;
    std::function<void()> onAdClicked;
    std::function<void()> onAdFullScreenContentOpened;
    std::function<void()> onAdFullScreenContentClosed;
};

}  // namespace qe::Ads
