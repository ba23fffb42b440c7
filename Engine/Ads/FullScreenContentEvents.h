#pragma once
// Events of a full-screen ad (interstitial or rewarded). The network calls them on the frame-loop thread;
// a handler may destroy the ad it belongs to.
#include <functional>

#include "Engine/Ads/AdTypes.h"

namespace qe::Ads {

struct FullScreenContentEvents {
    std::function<void(const AdValue&)> onAdPaid;
    std::function<void()> onAdImpressionRecorded;
    std::function<void()> onAdClicked;
    std::function<void()> onAdFullScreenContentOpened;
    std::function<void()> onAdFullScreenContentClosed;
    std::function<void(const AdError&)> onAdFullScreenContentFailed;
};

}  // namespace qe::Ads
