#pragma once
// The ad manager's scene object, carried by every scene so that whichever scene starts the run
// starts the ads; the copies of later scenes remove themselves.
namespace qe {
class Scene;
class SceneObject;
}  // namespace qe

namespace qarvel {

// The manager's settings: one ad-unit id per kind, and the seconds of game time before a failed
// kind is asked for again.
namespace AdManagerSettings {
inline constexpr const char* bannerAdaptiveAdUnitId = "qarvel-banner-adaptive";
inline constexpr const char* bannerMediumRectangleAdUnitId = "qarvel-banner-medium-rectangle";
inline constexpr const char* interstitialAdUnitId = "qarvel-interstitial";
inline constexpr const char* rewardedAdUnitId = "qarvel-rewarded";
inline constexpr float bannerAdaptiveRetrySeconds = 30;
inline constexpr float bannerMediumRectangleRetrySeconds = 30;
inline constexpr float interstitialRetrySeconds = 20;
inline constexpr float rewardedRetrySeconds = 20;
}  // namespace AdManagerSettings

qe::SceneObject* AddAdManager(qe::Scene& scene);

}  // namespace qarvel
