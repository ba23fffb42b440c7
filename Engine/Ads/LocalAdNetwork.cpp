#include "Engine/Ads/LocalAdNetwork.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <thread>
#include <utility>

#include "Engine/Ads/AdLayout.h"
#include "Engine/Ads/AdPainter.h"

namespace qe::Ads {

namespace {

// Calls a copy of the handler: the handler may destroy the object that holds it.
template <class F, class... Args>
void Fire(const F& handler, Args&&... args) {
    if (!handler) return;
    F copy = handler;
    copy(std::forward<Args>(args)...);
}

const char* ObjectName(AdKind kind) {
    switch (kind) {
        case AdKind::Banner:
            return "BannerView";
        case AdKind::Interstitial:
            return "InterstitialAd";
        case AdKind::Rewarded:
            return "RewardedAd";
    }
    return "Ad";
}

AdValue PaidValue(AdKind kind) {
    // Rough estimates per impression; only their presence matters to the game.
    switch (kind) {
        case AdKind::Banner:
            return {1'000, "USD", AdValue::Precision::Estimated};
        case AdKind::Interstitial:
            return {20'000, "USD", AdValue::Precision::Estimated};
        case AdKind::Rewarded:
            return {50'000, "USD", AdValue::Precision::Estimated};
    }
    return {};
}

}  // namespace

class LocalAdNetwork::Core : public std::enable_shared_from_this<LocalAdNetwork::Core> {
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

    struct LoadScript {
        AdKind kind;
        std::string adUnitId;
        int remaining;
        int code;
    };

    struct ShowScript {
        AdKind kind;
        int remaining;
        int code;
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

    explicit Core(LocalAdNetworkSettings s) : settings(std::move(s)), rng(settings.seed) {}

    ~Core() {
        if (initThread.joinable()) initThread.join();
    }

    // ---- record keeping (guarded: the init thread may post actions) ----
    void Record(std::string line) {
        std::lock_guard lock(mutex);
        calls.push_back(std::move(line));
    }

    std::string Name(AdKind kind, int id) const {
        return std::string(ObjectName(kind)) + " #" + std::to_string(id);
    }

    Entry* Find(int id) {
        auto it = ads.find(id);
        return it == ads.end() ? nullptr : &it->second;
    }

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

    // ---- initialisation ----
    void StartInitThread(InitializationCallback onComplete) {
        if (initThread.joinable()) initThread.join();
        initThread = std::thread([this, onComplete = std::move(onComplete)] {
            initialized = true;
            if (onComplete) onComplete(InitializationStatus{true, "local ad network ready"});
        });
    }

    // ---- loads ----
    double Uniform() { return static_cast<double>(rng() >> 8) * (1.0 / 16777216.0); }

    std::optional<AdError> LoadOutcome(const PendingLoad& load) {
        if (load.adUnitId.empty())
            return AdError{ErrorCode::InvalidRequest, "empty ad unit id", "qe.ads.local"};
        if (load.kind == AdKind::Banner) {
            Entry* e = Find(load.bannerId);
            if (e && !e->size.IsValid()) {
                return AdError{ErrorCode::InvalidRequest, "invalid ad size", "qe.ads.local"};
            }
        }
        for (LoadScript& s : loadScripts) {
            if (s.remaining > 0 && s.kind == load.kind &&
                (s.adUnitId.empty() || s.adUnitId == load.adUnitId)) {
                --s.remaining;
                return AdError{s.code, "scripted load failure", "qe.ads.local"};
            }
        }
        const double fill = std::clamp(settings.fillRate, 0.0, 1.0);
        if (!(Uniform() < fill)) return AdError{ErrorCode::NoFill, "no fill", "qe.ads.local"};
        return std::nullopt;
    }

    void Resolve(PendingLoad& load) {
        std::optional<AdError> error = LoadOutcome(load);
        switch (load.kind) {
            case AdKind::Banner: {
                Entry* e = Find(load.bannerId);
                if (!e) return;
                e->loaded = !error;
                e->impressionSent = false;
                if (error) {
                    QueueBanner(load.bannerId, &BannerView::onBannerAdLoadFailed, *error);
                } else {
                    QueueBanner(load.bannerId, &BannerView::onBannerAdLoaded);
                }
                return;
            }
            case AdKind::Interstitial:
                Queue([this, error, unit = load.adUnitId, done = std::move(load.interstitialDone)] {
                    if (!done) return;
                    if (error) return done(nullptr, error);
                    done(MakeFullScreen<InterstitialAd>(AdKind::Interstitial, unit), std::nullopt);
                });
                return;
            case AdKind::Rewarded:
                Queue([this, error, unit = load.adUnitId, done = std::move(load.rewardedDone)] {
                    if (!done) return;
                    if (error) return done(nullptr, error);
                    done(MakeFullScreen<RewardedAd>(AdKind::Rewarded, unit), std::nullopt);
                });
                return;
        }
    }

    template <class Ad>
    std::unique_ptr<Ad> MakeFullScreen(AdKind kind, const std::string& unit);

    void AddLoad(PendingLoad load, const AdRequest& request) {
        requests.push_back({load.kind, load.adUnitId, load.bannerId, request, configuration});
        load.remaining =
            std::isfinite(settings.loadDelaySeconds) ? std::max(0.0f, settings.loadDelaySeconds) : 0.0f;
        loads.push_back(std::move(load));
    }

    // ---- banners ----
    int CreateBanner(const std::string& unit, AdSize size, AdPosition position) {
        const int id = nextId++;
        Entry e;
        e.kind = AdKind::Banner;
        e.adUnitId = unit;
        e.size = size;
        e.position = position;
        ads.emplace(id, e);
        Record("CreateBannerView #" + std::to_string(id) + " unit=" + unit + " size=" + size.Describe() +
               " position=" + ToString(position));
        return id;
    }

    void LoadBanner(int id, const AdRequest& request) {
        Entry* e = Find(id);
        if (!e) return;
        Record(Name(AdKind::Banner, id) + " LoadAd");
        // A new load replaces one still on its way.
        std::erase_if(loads,
                      [id](const PendingLoad& l) { return l.kind == AdKind::Banner && l.bannerId == id; });
        PendingLoad load;
        load.kind = AdKind::Banner;
        load.adUnitId = e->adUnitId;
        load.bannerId = id;
        AddLoad(std::move(load), request);
    }

    void SetBannerVisible(int id, bool visible) {
        Entry* e = Find(id);
        if (!e) return;
        Record(Name(AdKind::Banner, id) + (visible ? " Show" : " Hide"));
        e->visible = visible;
    }

    void Destroy(int id) {
        Entry* e = Find(id);
        if (!e) return;
        Record(Name(e->kind, id) + " Destroy");
        std::erase_if(loads,
                      [id](const PendingLoad& l) { return l.kind == AdKind::Banner && l.bannerId == id; });
        // A destroyed full-screen ad leaves the screen without further events.
        if (showing && showing->id == id) showing.reset();
        ads.erase(id);
    }

    // ---- full-screen ads ----
    bool CanShow(int id) {
        Entry* e = Find(id);
        return e && !e->used;
    }

    void Show(int id, RewardedAd::RewardCallback onReward) {
        Entry* e = Find(id);
        if (!e) return;
        Record(Name(e->kind, id) + " Show");
        auto fail = [&](int code, const char* message) {
            QueueFullScreen(id, &FullScreenContentEvents::onAdFullScreenContentFailed,
                            AdError{code, message, "qe.ads.local"});
        };
        if (e->used) return fail(ErrorCode::AdReused, "the ad was already shown");
        if (showing) return fail(ErrorCode::AnotherAdShowing, "another full-screen ad is showing");
        for (ShowScript& s : showScripts) {
            if (s.remaining > 0 && s.kind == e->kind) {
                --s.remaining;
                e->used = true;
                return fail(s.code, "scripted show failure");
            }
        }
        e->used = true;
        showing = Showing{id, e->kind, 0, false, false, std::move(onReward)};
        pressTarget = Target::None;
        QueueFullScreen(id, &FullScreenContentEvents::onAdFullScreenContentOpened);
        QueueFullScreen(id, &FullScreenContentEvents::onAdImpressionRecorded);
        if (e->kind == AdKind::Interstitial) {
            QueueFullScreen(id, &FullScreenContentEvents::onAdPaid, PaidValue(AdKind::Interstitial));
        }
    }

    float RewardSeconds() const { return std::max(0.0f, settings.rewardedSeconds); }

    bool CloseActive() const {
        if (!showing) return false;
        if (showing->kind == AdKind::Rewarded) {
            return showing->elapsed >=
                   std::min(std::max(0.0f, settings.rewardedSkipSeconds), RewardSeconds());
        }
        return showing->elapsed >= settings.interstitialSeconds;
    }

    // The notices of an earned reward are owed to the player: they arrive even if the ad is destroyed
    // before they do (the closed handler commonly replaces the ad at once).
    void QueueEarnedPaid(int id) {
        Entry* e = Find(id);
        if (!e || !e->fullScreen) return;
        Queue([handler = e->fullScreen->onAdPaid] { Fire(handler, PaidValue(AdKind::Rewarded)); });
    }

    void EarnReward() {
        showing->rewardEarned = true;
        Queue([handler = showing->onReward, reward = settings.reward] { Fire(handler, reward); });
        if (!settings.rewardedPaidAfterClose) QueueEarnedPaid(showing->id);
    }

    bool Close() {
        if (!CloseActive()) return false;
        Showing s = std::move(*showing);
        showing.reset();
        pressTarget = Target::None;
        if (Entry* e = Find(s.id)) Record(Name(e->kind, s.id) + " closed by the player");
        QueueFullScreen(s.id, &FullScreenContentEvents::onAdFullScreenContentClosed);
        if (s.kind == AdKind::Rewarded && s.rewardEarned && settings.rewardedPaidAfterClose)
            QueueEarnedPaid(s.id);
        return true;
    }

    bool Click() {
        if (!showing) return false;
        if (!showing->clicked) {
            showing->clicked = true;
            if (Entry* e = Find(showing->id)) Record(Name(e->kind, showing->id) + " clicked");
            QueueFullScreen(showing->id, &FullScreenContentEvents::onAdClicked);
        }
        return true;
    }

    // ---- the frame ----
    void Tick(float dt) {
        if (!(dt > 0) || !std::isfinite(dt)) dt = 0;

        // The init callback ran on its own thread; wait for it so that what it posted runs now.
        if (initThread.joinable()) initThread.join();
        std::vector<std::function<void()>> actions;
        {
            std::lock_guard lock(mutex);
            actions.swap(mainThreadActions);
        }
        for (auto& action : actions)
            action();

        if (initWaiting) {
            initElapsed += dt;
            if (initElapsed >= settings.initializeDelaySeconds) {
                initWaiting = false;
                StartInitThread(std::move(pendingInit));
            }
        }

        std::vector<PendingLoad> done;
        for (PendingLoad& l : loads)
            l.remaining -= dt;
        for (auto it = loads.begin(); it != loads.end();) {
            if (it->remaining <= 0) {
                done.push_back(std::move(*it));
                it = loads.erase(it);
            } else {
                ++it;
            }
        }
        for (PendingLoad& l : done)
            Resolve(l);

        if (showing) {
            showing->elapsed += dt;
            if (showing->kind == AdKind::Rewarded && !showing->rewardEarned &&
                showing->elapsed >= RewardSeconds()) {
                EarnReward();
            }
        }

        for (auto& [id, e] : ads) {
            if (e.kind == AdKind::Banner && e.loaded && e.visible && !e.impressionSent) {
                e.impressionSent = true;
                QueueBanner(id, &BannerView::onAdImpressionRecorded);
                QueueBanner(id, &BannerView::onAdPaid, PaidValue(AdKind::Banner));
            }
        }

        // Events queued by these handlers wait for the next frame.
        std::vector<std::function<void()>> batch;
        batch.swap(events);
        for (auto& event : batch)
            event();
    }

    int BannerAt(int x, int y) const {
        for (auto it = ads.rbegin(); it != ads.rend(); ++it) {
            const Entry& e = it->second;
            if (e.kind == AdKind::Banner && e.loaded && e.visible &&
                BannerRect(e.size, e.position, screenW, screenH).Contains(x, y)) {
                return it->first;
            }
        }
        return 0;
    }

    bool HandlePointer(bool down, bool up, int x, int y) {
        if (showing) {
            const PixelRect close = LayOutFullScreenAd(screenW, screenH).closeButton;
            const Target here = close.Contains(x, y) ? Target::Close : Target::FullScreenBody;
            if (down) pressTarget = here;
            if (up) {
                const Target pressed = pressTarget;
                pressTarget = Target::None;
                if (pressed == here) {
                    if (here == Target::Close) {
                        Close();
                    } else {
                        Click();
                    }
                }
            }
            return true;  // a full-screen ad covers the game: nothing gets through
        }
        if (down) {
            pressBannerId = BannerAt(x, y);
            pressTarget = pressBannerId ? Target::Banner : Target::None;
        }
        const bool took = pressTarget == Target::Banner;
        if (up) {
            if (took && BannerAt(x, y) == pressBannerId) {
                Record(Name(AdKind::Banner, pressBannerId) + " clicked");
                QueueBanner(pressBannerId, &BannerView::onAdClicked);
            }
            pressTarget = Target::None;
            pressBannerId = 0;
        }
        return took;
    }

    void Draw(SDL_Renderer* renderer, const LabelSource& label) {
        for (const auto& [id, e] : ads) {
            if (e.kind != AdKind::Banner || !e.loaded || !e.visible) continue;
            const PixelRect r = BannerRect(e.size, e.position, screenW, screenH);
            const float scale = PixelsPerDp(screenW, screenH);
            PaintBanner(renderer, r,
                        "Test ad " + std::to_string(std::lround(r.w / scale)) + "x" +
                            std::to_string(std::lround(r.h / scale)),
                        label);
        }
        if (!showing) return;
        std::string title, countdown;
        if (showing->kind == AdKind::Rewarded) {
            title = "Test rewarded ad";
            const float left = RewardSeconds() - showing->elapsed;
            countdown = showing->rewardEarned
                            ? "Reward earned"
                            : "Reward in " + std::to_string(static_cast<int>(std::ceil(left))) + " s";
        } else {
            title = "Test interstitial ad";
            const float left = settings.interstitialSeconds - showing->elapsed;
            countdown = left > 0 ? "Close in " + std::to_string(static_cast<int>(std::ceil(left))) : "";
        }
        PaintFullScreenAd(renderer, LayOutFullScreenAd(screenW, screenH), title, countdown, CloseActive(),
                          label);
    }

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
    InitializationCallback pendingInit;

    int nextId = 1;
    std::map<int, Entry> ads;
    std::vector<PendingLoad> loads;
    std::vector<LoadScript> loadScripts;
    std::vector<ShowScript> showScripts;
    std::optional<Showing> showing;
    std::vector<std::function<void()>> events;

    int screenW = 1600, screenH = 720;
    Target pressTarget = Target::None;
    int pressBannerId = 0;
};

namespace {

class LocalBannerView final : public BannerView {
public:
    LocalBannerView(std::weak_ptr<LocalAdNetwork::Core> c, int i, AdSize s, AdPosition p)
        : core(std::move(c)), id(i), size(s), position(p) {}
    ~LocalBannerView() override { Destroy(); }

    void LoadAd(const AdRequest& request) override {
        if (auto c = core.lock()) c->LoadBanner(id, request);
    }
    void Show() override {
        if (auto c = core.lock()) c->SetBannerVisible(id, true);
    }
    void Hide() override {
        if (auto c = core.lock()) c->SetBannerVisible(id, false);
    }
    void Destroy() override {
        if (auto c = core.lock()) c->Destroy(id);
        core.reset();
    }
    AdSize GetAdSize() const override { return size; }
    AdPosition GetPosition() const override { return position; }

private:
    std::weak_ptr<LocalAdNetwork::Core> core;
    int id;
    AdSize size;
    AdPosition position;
};

// What an interstitial and a rewarded ad have in common here: a handle into the core, by id.
template <class Ad>
class LocalFullScreenAd : public Ad {
public:
    LocalFullScreenAd(std::weak_ptr<LocalAdNetwork::Core> c, int i) : core(std::move(c)), id(i) {}
    ~LocalFullScreenAd() override { Destroy(); }

    bool CanShowAd() const override {
        auto c = core.lock();
        return c && c->CanShow(id);
    }
    void Destroy() final {
        if (auto c = core.lock()) c->Destroy(id);
        core.reset();
    }

protected:
    std::weak_ptr<LocalAdNetwork::Core> core;
    int id;
};

class LocalInterstitialAd final : public LocalFullScreenAd<InterstitialAd> {
public:
    using LocalFullScreenAd::LocalFullScreenAd;
    void Show() override {
        if (auto c = core.lock()) c->Show(id, {});
    }
};

class LocalRewardedAd final : public LocalFullScreenAd<RewardedAd> {
public:
    using LocalFullScreenAd::LocalFullScreenAd;
    void Show(RewardCallback onUserEarnedReward) override {
        if (auto c = core.lock()) c->Show(id, std::move(onUserEarnedReward));
    }
};

template <class Ad>
struct LocalType;
template <>
struct LocalType<InterstitialAd> {
    using Type = LocalInterstitialAd;
};
template <>
struct LocalType<RewardedAd> {
    using Type = LocalRewardedAd;
};

}  // namespace

template <class Ad>
std::unique_ptr<Ad> LocalAdNetwork::Core::MakeFullScreen(AdKind kind, const std::string& unit) {
    const int id = nextId++;
    Entry e;
    e.kind = kind;
    e.adUnitId = unit;
    e.loaded = true;
    auto ad = std::make_unique<typename LocalType<Ad>::Type>(weak_from_this(), id);
    e.fullScreen = ad.get();
    ads.emplace(id, e);
    return ad;
}

// ---- LocalAdNetwork: the public face, forwarding to the core ----

LocalAdNetwork::LocalAdNetwork(LocalAdNetworkSettings settings)
    : core(std::make_shared<Core>(std::move(settings))) {}

LocalAdNetwork::~LocalAdNetwork() = default;

void LocalAdNetwork::SetAppPauseOnFullScreenAd(bool pause) {
    core->Record(std::string("SetAppPauseOnFullScreenAd(") + (pause ? "true" : "false") + ")");
    core->pauseOnFullScreen = pause;
}

void LocalAdNetwork::SetRequestConfiguration(const RequestConfiguration& configuration) {
    core->Record(std::string("SetRequestConfiguration(tagForChildDirectedTreatment=") +
                 ToString(configuration.tagForChildDirectedTreatment) + ")");
    core->configuration = configuration;
}

RequestConfiguration LocalAdNetwork::GetRequestConfiguration() const {
    return core->configuration;
}

void LocalAdNetwork::Initialize(InitializationCallback onComplete) {
    core->Record("Initialize");
    if (!core->settings.initializeCompletes) return;
    if (core->settings.initializeDelaySeconds > 0) {
        core->initWaiting = true;
        core->initElapsed = 0;
        core->pendingInit = std::move(onComplete);
    } else {
        core->StartInitThread(std::move(onComplete));
    }
}

void LocalAdNetwork::RunOnMainThread(std::function<void()> action) {
    if (!action) return;
    std::lock_guard lock(core->mutex);
    core->calls.emplace_back("RunOnMainThread");
    core->mainThreadActions.push_back(std::move(action));
}

std::unique_ptr<BannerView> LocalAdNetwork::CreateBannerView(const std::string& adUnitId, AdSize size,
                                                             AdPosition position) {
    const int id = core->CreateBanner(adUnitId, size, position);
    auto view = std::make_unique<LocalBannerView>(core, id, size, position);
    core->Find(id)->banner = view.get();
    return view;
}

void LocalAdNetwork::LoadInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                                        InterstitialAd::LoadCallback completion) {
    core->Record("LoadInterstitialAd unit=" + adUnitId);
    Core::PendingLoad load;
    load.kind = AdKind::Interstitial;
    load.adUnitId = adUnitId;
    load.interstitialDone = std::move(completion);
    core->AddLoad(std::move(load), request);
}

void LocalAdNetwork::LoadRewardedAd(const std::string& adUnitId, const AdRequest& request,
                                    RewardedAd::LoadCallback completion) {
    core->Record("LoadRewardedAd unit=" + adUnitId);
    Core::PendingLoad load;
    load.kind = AdKind::Rewarded;
    load.adUnitId = adUnitId;
    load.rewardedDone = std::move(completion);
    core->AddLoad(std::move(load), request);
}

void LocalAdNetwork::Tick(float dtRealSeconds) {
    core->Tick(dtRealSeconds);
}

void LocalAdNetwork::Draw(SDL_Renderer* renderer, int screenW, int screenH, const LabelSource& label) {
    SetScreenSize(screenW, screenH);
    if (renderer) core->Draw(renderer, label);
}

bool LocalAdNetwork::HandlePointer(bool down, bool up, int x, int y) {
    return core->HandlePointer(down, up, x, y);
}

bool LocalAdNetwork::IsFullScreenAdShowing() const {
    return core->showing.has_value();
}

LocalAdNetworkSettings& LocalAdNetwork::Settings() {
    return core->settings;
}

void LocalAdNetwork::SetScreenSize(int screenW, int screenH) {
    if (screenW <= 0 || screenH <= 0) return;
    core->screenW = screenW;
    core->screenH = screenH;
}

void LocalAdNetwork::FailNextLoads(AdKind kind, int count, int errorCode, const std::string& adUnitId) {
    if (count > 0) core->loadScripts.push_back({kind, adUnitId, count, errorCode});
}

void LocalAdNetwork::FailNextShows(AdKind kind, int count, int errorCode) {
    if (count > 0) core->showScripts.push_back({kind, count, errorCode});
}

bool LocalAdNetwork::PressClose() {
    return core->Close();
}

bool LocalAdNetwork::ClickAd() {
    return core->Click();
}

bool LocalAdNetwork::IsInitialized() const {
    return core->initialized;
}

bool LocalAdNetwork::AppPauseOnFullScreenAd() const {
    return core->pauseOnFullScreen;
}

std::vector<std::string> LocalAdNetwork::Calls() const {
    std::lock_guard lock(core->mutex);
    return core->calls;
}

std::vector<AdRequestRecord> LocalAdNetwork::Requests() const {
    return core->requests;
}

std::vector<BannerSnapshot> LocalAdNetwork::Banners() const {
    std::vector<BannerSnapshot> out;
    for (const auto& [id, e] : core->ads) {
        if (e.kind != AdKind::Banner) continue;
        const bool loading = std::any_of(
            core->loads.begin(), core->loads.end(),
            [id = id](const Core::PendingLoad& l) { return l.kind == AdKind::Banner && l.bannerId == id; });
        out.push_back({id, e.adUnitId, e.size, e.position, e.visible, e.loaded, loading});
    }
    return out;
}

int LocalAdNetwork::PendingLoads() const {
    return static_cast<int>(core->loads.size());
}

AdKind LocalAdNetwork::ShowingKind() const {
    return core->showing ? core->showing->kind : AdKind::Banner;
}

float LocalAdNetwork::ShowingSeconds() const {
    return core->showing ? core->showing->elapsed : 0.0f;
}

bool LocalAdNetwork::CloseButtonActive() const {
    return core->CloseActive();
}

}  // namespace qe::Ads
