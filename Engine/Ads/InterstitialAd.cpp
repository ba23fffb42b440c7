/*
 * Forwards a load to the given network, moving the completion along; the result arrives through
 * that callback, not a return value.
 */
#include "Engine/Ads/InterstitialAd.h"

#include "Engine/Ads/AdNetwork.h"

namespace qe::Ads {

void InterstitialAd::Load(AdNetwork& network, const std::string& adUnitId, const AdRequest& request,
                          LoadCallback completion) {
    network.LoadInterstitialAd(adUnitId, request, std::move(completion));
}

}  // namespace qe::Ads
