/*
 * Forwards calls to the core under the handle's id, locking the weak pointer so that the core
 * stays alive for the length of the call. Destroy also lets go of the pointer, so a later Show or
 * LoadAd falls through, and the Destroy run by the destructor does nothing after an explicit one.
 */
#include "Engine/Ads/LocalAdHandles.h"

#include <utility>

#include "Engine/Ads/LocalAdCore.h"

namespace qe::Ads {

LocalBannerView::LocalBannerView(std::weak_ptr<LocalAdCore> c, int i, AdSize s, AdPosition p)
    : core(std::move(c)), id(i), size(s), position(p) {}

LocalBannerView::~LocalBannerView() {
    Destroy();
}

void LocalBannerView::LoadAd(const AdRequest& request) {
    if (auto c = core.lock()) c->LoadBanner(id, request);
}

void LocalBannerView::Show() {
    if (auto c = core.lock()) c->SetBannerVisible(id, true);
}

void LocalBannerView::Hide() {
    if (auto c = core.lock()) c->SetBannerVisible(id, false);
}

void LocalBannerView::Destroy() {
    if (auto c = core.lock()) c->Destroy(id);
    core.reset();
}

template <class Ad>
bool LocalFullScreenAd<Ad>::CanShowAd() const {
    auto c = core.lock();
    // False once Destroy has run, because the lock then yields null.
    return c && c->CanShow(id);
}

template <class Ad>
void LocalFullScreenAd<Ad>::Destroy() {
    if (auto c = core.lock()) c->Destroy(id);
    core.reset();
}

// The member bodies live in this .cpp and the header declares these instantiations extern, so
// another ad type needs a line in both places.
template class LocalFullScreenAd<InterstitialAd>;
template class LocalFullScreenAd<RewardedAd>;

void LocalInterstitialAd::Show() {
    if (auto c = core.lock()) c->Show(id, {});
}

void LocalRewardedAd::Show(RewardCallback onUserEarnedReward) {
    if (auto c = core.lock()) c->Show(id, std::move(onUserEarnedReward));
}

}  // namespace qe::Ads
