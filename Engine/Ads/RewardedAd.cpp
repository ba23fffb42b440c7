/*
 * Hands a rewarded load to the given network, moving the completion callback along with it.
 */
#include "Engine/Ads/RewardedAd.h"

#include "Engine/Ads/AdNetwork.h"

namespace qe::Ads {

void RewardedAd::Load(AdNetwork& network, const std::string& adUnitId, const AdRequest& request,
                      LoadCallback completion) {
    network.LoadRewardedAd(adUnitId, request, std::move(completion));
}

}  // namespace qe::Ads
