#pragma once
// The state of the local ad network and what it does over time: the ads by id, their loads, the one
// full-screen ad showing, the events owed to the game (delivered in Tick), the pointer and the drawing.
// LocalAdNetwork is its public face; the ad handles reach it by id through a weak pointer.
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Engine/Ads/AdNetwork.h"
#include "Engine/Ads/LocalAdNetwork.h"
#include "Engine/Ads/LocalAdScripts.h"

namespace qe::Ads {

// Calls a copy of the handler: the handler may destroy the object that holds it.
template <class F, class... Args>
void Fire(const F& handler, Args&&... args) {
    if (!handler) return;
    F copy = handler;
    copy(std::forward<Args>(args)...);
}

class LocalAdCore : public std::enable_shared_from_this<LocalAdCore> {
public:
    struct Entry {
        AdKind kind = AdKind::Banner;
        std::string adUnitId;
        AdSize size;
        AdPosition position = AdPosition::Bottom;
        bool visible = true;
        bool loaded = false;
        bool impressionSent = false;
        bool used = false;
        BannerView* banner = nullptr;
        FullScreenContentEvents* fullScreen = nullptr;
    };

    struct PendingLoad {
        AdKind kind = AdKind::Banner;
        std::string adUnitId;
        int bannerId = 0;
        float remaining = 0;
        InterstitialAd::LoadCallback interstitialDone;
        RewardedAd::LoadCallback rewardedDone;
    };

    struct Showing {
        int id = 0;
        AdKind kind = AdKind::Interstitial;
        float elapsed = 0;
        bool rewardEarned = false;
        bool clicked = false;
        RewardedAd::RewardCallback onReward;
    };

    enum class Target { None, Close, FullScreenBody, Banner };

    explicit LocalAdCore(LocalAdNetworkSettings s);
    ~LocalAdCore();

    // Record keeping (guarded: the init thread may post actions).
    void Record(std::string line);
    std::string Name(AdKind kind, int id) const;
    Entry* Find(int id);

    void StartInitThread(AdNetwork::InitializationCallback onComplete);

    // Loads.
    void AddLoad(PendingLoad load, const AdRequest& request);
    template <class Ad>
    std::unique_ptr<Ad> MakeFullScreen(AdKind kind, const std::string& unit);

    // Banners.
    int CreateBanner(const std::string& unit, AdSize size, AdPosition position);
    void LoadBanner(int id, const AdRequest& request);
    void SetBannerVisible(int id, bool visible);
    void Destroy(int id);

    // Full-screen ads.
    bool CanShow(int id);
    void Show(int id, RewardedAd::RewardCallback onReward);
    bool CloseActive() const;
    bool Close();
    bool Click();

    // The frame.
    void Tick(float dt);
    bool HandlePointer(bool down, bool up, int x, int y);
    void Draw(SDL_Renderer* renderer, const AdNetwork::LabelSource& label);

    LocalAdNetworkSettings settings;
    std::mt19937 rng;

    mutable std::mutex mutex;  // guards calls and mainThreadActions
    std::vector<std::string> calls;
    std::vector<std::function<void()>> mainThreadActions;

    std::vector<AdRequestRecord> requests;
    bool pauseOnFullScreen = false;
    RequestConfiguration configuration;

    std::atomic<bool> initialized{false};
    std::thread initThread;
    bool initWaiting = false;
    float initElapsed = 0;
    AdNetwork::InitializationCallback pendingInit;

    int nextId = 1;
    std::map<int, Entry> ads;
    std::vector<PendingLoad> loads;
    LocalAdScripts scripts;
    std::optional<Showing> showing;
    std::vector<std::function<void()>> events;

    int screenW = 1600, screenH = 720;
    Target pressTarget = Target::None;
    int pressBannerId = 0;

private:
    void Queue(std::function<void()> event) { events.push_back(std::move(event)); }

    // Queues an event of a full-screen ad; it is dropped if the ad is destroyed before it arrives.
    template <class Member, class... Args>
    void QueueFullScreen(int id, Member member, Args... args) {
        Queue([this, id, member, args...] {
            if (Entry* e = Find(id); e && e->fullScreen) Fire(e->fullScreen->*member, args...);
        });
    }

    template <class Member, class... Args>
    void QueueBanner(int id, Member member, Args... args) {
        Queue([this, id, member, args...] {
            if (Entry* e = Find(id); e && e->banner) Fire(e->banner->*member, args...);
        });
    }

    double Uniform();
    std::optional<AdError> LoadOutcome(const PendingLoad& load);
    void Resolve(PendingLoad& load);
    float RewardSeconds() const;
    void QueueEarnedPaid(int id);
    void EarnReward();
    int BannerAt(int x, int y) const;
};

}  // namespace qe::Ads
