#include "Assets/Scripts/ScriptsGlobal/AdManager.h"

#include "Engine/Core/SingleInstance.h"

namespace qarvel {

void AdManager::Awake() {
    qe::ClaimSingleInstance(instance, this);
}

void AdManager::OnDestroy() {
    qe::ReleaseSingleInstance(instance, this);
}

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

}  // namespace qarvel
