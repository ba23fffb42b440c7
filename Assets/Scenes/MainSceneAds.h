#pragma once
// The game scene's advertising objects: the play-time counter, the ad helper with its overlay, the
// rewarded-ad panel (closed; the scene opens it) and the banner switcher with the house-ads area.
namespace qe {
class Scene;
class SceneObject;
}  // namespace qe

namespace qarvel {

class AdsHelper;
class ExternalLinks;
class AdsPanelsHelper;
class CountersEventsAds;
class HouseAdsContr;
class PanelAds;
class PanelRewardedAd;

struct InLevelAds {
    CountersEventsAds* countersEventsAds = nullptr;
    AdsHelper* adsHelper = nullptr;
    AdsPanelsHelper* adsPanelsHelper = nullptr;
    PanelAds* panelAds = nullptr;
    PanelRewardedAd* panelRewardedAd = nullptr;  // its arrowControllerReference is the scene's to set
    HouseAdsContr* houseAds = nullptr;
};

InLevelAds BuildInLevelAds(qe::Scene& scene, ExternalLinks* links);

}  // namespace qarvel
