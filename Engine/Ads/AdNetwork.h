#pragma once
// The ad-network SDK as the game sees it. Every event and load completion arrives on the frame-loop thread
// inside Tick, except the Initialize callback, which arrives on another thread (hand it back through
// RunOnMainThread). Screen coordinates are pixels, origin top-left, y down.
#include <functional>
#include <memory>
#include <string>

#include "Engine/Ads/AdRequest.h"
#include "Engine/Ads/AdSize.h"
#include "Engine/Ads/AdTypes.h"
#include "Engine/Ads/BannerView.h"
#include "Engine/Ads/InterstitialAd.h"
#include "Engine/Ads/RewardedAd.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace qe::Ads {

class AdNetwork {
public:
    using InitializationCallback = std::function<void(const InitializationStatus&)>;
    // Gives a texture showing the text, owned by the caller's cache; may return null (then no text is drawn).
    using LabelSource = std::function<SDL_Texture*(const std::string&)>;

    virtual ~AdNetwork() = default;

    // Global options.
    virtual void SetAppPauseOnFullScreenAd(bool pause) = 0;
    virtual void SetRequestConfiguration(const RequestConfiguration& configuration) = 0;
    virtual RequestConfiguration GetRequestConfiguration() const = 0;

    virtual void Initialize(InitializationCallback onComplete) = 0;
    // Thread-safe. The action runs on the frame-loop thread at the next Tick.
    virtual void RunOnMainThread(std::function<void()> action) = 0;

    virtual std::unique_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                         AdPosition position) = 0;
    virtual void LoadInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                                    InterstitialAd::LoadCallback completion) = 0;
    virtual void LoadRewardedAd(const std::string& adUnitId, const AdRequest& request,
                                RewardedAd::LoadCallback completion) = 0;

    // Frame-loop hooks, called by the engine once per frame.
    virtual void Tick(float dtRealSeconds) = 0;
    virtual void Draw(SDL_Renderer* renderer, int screenW, int screenH, const LabelSource& label) = 0;
    // This frame's primary pointer: went down, went up, position. True when the ad took the input.
    virtual bool HandlePointer(bool down, bool up, int x, int y) = 0;
    virtual bool IsFullScreenAdShowing() const = 0;
    // Whether Draw would paint anything (a banner or a full-screen ad is up).
    virtual bool DrawsSomething() const { return true; }
};

}  // namespace qe::Ads
