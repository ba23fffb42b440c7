#pragma once
// The local ad network: a complete stand-in for a mobile ad SDK that needs no network and no account.
// Loads finish after a delay of real seconds (advanced by Tick) with a seeded fill rate; failures can be
// scripted; every call and every request is recorded. Banners draw as labelled boxes at their anchor and
// full-screen ads cover the screen with a title, a countdown and a close button.
//
// Threads: every method is for the frame-loop thread except RunOnMainThread (any thread). The Initialize
// callback runs on a thread of its own; the next Tick waits for it to end, so whatever it hands to
// RunOnMainThread runs in that Tick. The callback must therefore not wait for the frame loop.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Ads/AdNetwork.h"

namespace qe::Ads {

class LocalAdCore;

struct LocalAdNetworkSettings {
    float loadDelaySeconds = 1.0f;
    double fillRate = 1.0;  // share of loads that fill, 0..1
    std::uint32_t seed = 1;
    // Seconds before an interstitial's close button works.
    float interstitialSeconds = 5.0f;
    // Seconds a rewarded ad must be watched to earn its reward, and before its close button works
    // (closing earlier forfeits the reward).
    float rewardedSeconds = 15.0f;
    float rewardedSkipSeconds = 5.0f;
    // When set, the paid event of a watched rewarded ad arrives after its closed event instead of before.
    bool rewardedPaidAfterClose = false;
    bool initializeCompletes = true;
    float initializeDelaySeconds = 0.0f;
    Reward reward{"coins", 1};
};

// One ad request as the network received it, with the request configuration in force at the time.
struct AdRequestRecord {
    AdKind kind = AdKind::Banner;
    std::string adUnitId;
    int bannerId = 0;  // the banner view's number, 0 for full-screen ads
    AdRequest request;
    RequestConfiguration configuration;
};

struct BannerSnapshot {
    int id = 0;
    std::string adUnitId;
    AdSize size;
    AdPosition position = AdPosition::Bottom;
    bool visible = false;
    bool loaded = false;
    bool loading = false;
};

class LocalAdNetwork final : public AdNetwork {
public:
    explicit LocalAdNetwork(LocalAdNetworkSettings settings = {});
    ~LocalAdNetwork() override;
    LocalAdNetwork(const LocalAdNetwork&) = delete;
    LocalAdNetwork& operator=(const LocalAdNetwork&) = delete;

    void SetAppPauseOnFullScreenAd(bool pause) override;
    void SetRequestConfiguration(const RequestConfiguration& configuration) override;
    RequestConfiguration GetRequestConfiguration() const override;
    void Initialize(InitializationCallback onComplete) override;
    void RunOnMainThread(std::function<void()> action) override;
    std::unique_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                 AdPosition position) override;
    void LoadInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                            InterstitialAd::LoadCallback completion) override;
    void LoadRewardedAd(const std::string& adUnitId, const AdRequest& request,
                        RewardedAd::LoadCallback completion) override;
    void Tick(float dtRealSeconds) override;
    void Draw(SDL_Renderer* renderer, int screenW, int screenH, const LabelSource& label) override;
    bool HandlePointer(bool down, bool up, int x, int y) override;
    bool IsFullScreenAdShowing() const override;
    bool DrawsSomething() const override;

    // Settings may change at any time; they apply from the next load or show.
    LocalAdNetworkSettings& Settings();
    // The screen used for hit tests until the next Draw (Draw sets it too). Default 1600 x 720.
    void SetScreenSize(int screenW, int screenH);

    // Scripting. The next `count` loads of `kind` (only of `adUnitId` when it is given) fail with
    // `errorCode`.
    void FailNextLoads(AdKind kind, int count, int errorCode, const std::string& adUnitId = {});
    // The next `count` shows of `kind` fail to open with `errorCode`.
    void FailNextShows(AdKind kind, int count, int errorCode);

    // Player actions on the showing full-screen ad, as the pointer would do them.
    bool PressClose();  // false when nothing shows or the close button does not work yet
    bool ClickAd();     // taps the ad itself; false when nothing shows

    // Inspection.
    bool IsInitialized() const;
    bool AppPauseOnFullScreenAd() const;
    std::vector<std::string> Calls() const;
    std::vector<AdRequestRecord> Requests() const;
    std::vector<BannerSnapshot> Banners() const;  // live (not destroyed) banner views
    int PendingLoads() const;
    AdKind ShowingKind() const;    // meaningful while IsFullScreenAdShowing
    float ShowingSeconds() const;  // real seconds the full-screen ad has been shown
    bool CloseButtonActive() const;

private:
    std::shared_ptr<LocalAdCore> core;
};

}  // namespace qe::Ads
