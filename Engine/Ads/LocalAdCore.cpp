/*
 * Plays the part of an ad network inside the process: it keeps banners and full-screen ads in a
 * table by id, decides whether loads succeed, and reports what happens through queued events.
 * Loads wait in a list until Tick has counted their delay down; Tick then settles them, advances
 * the ad on screen and delivers the queue. At most one full-screen ad is up at a time, held in
 * showing, and it takes all pointer input while it is there. Draw and HandlePointer use the same
 * layout functions, so what is painted is what can be pressed.
 */
#include "Engine/Ads/LocalAdCore.h"

#include <algorithm>
#include <cmath>

#include "Engine/Ads/AdLayout.h"
#include "Engine/Ads/AdPainter.h"
#include "Engine/Ads/LocalAdHandles.h"

namespace qe::Ads {

namespace {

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

// Amounts are in millionths: 1'000 stands for 0.001 USD, 20'000 for 0.02 and 50'000 for 0.05.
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

// Maps a public ad interface to the handle class MakeFullScreen builds for it. The primary
// template has no definition, so an unmapped type fails to compile.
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

// The seed is read from the member because s has already been moved from; this needs settings to
// be declared before rng in the class.
LocalAdCore::LocalAdCore(LocalAdNetworkSettings s) : settings(std::move(s)), rng(settings.seed) {}

LocalAdCore::~LocalAdCore() {
    // The thread uses this object, and destroying a std::thread that is still joinable ends the
    // process.
    if (initThread.joinable()) initThread.join();
}

void LocalAdCore::Record(std::string line) {
    std::lock_guard lock(mutex);
    calls.push_back(std::move(line));
}

std::string LocalAdCore::Name(AdKind kind, int id) const {
    return std::string(ObjectName(kind)) + " #" + std::to_string(id);
}

// Null means the id is unknown or already destroyed. The pointer is good only until Destroy erases
// the entry.
LocalAdCore::Entry* LocalAdCore::Find(int id) {
    auto it = ads.find(id);
    return it == ads.end() ? nullptr : &it->second;
}

void LocalAdCore::StartInitThread(AdNetwork::InitializationCallback onComplete) {
#ifdef __EMSCRIPTEN__
    // The browser build has no threads: the callback runs at once, and what it hands to the frame
    // loop still waits for the next Tick, as it would after a thread.
    initialized = true;
    if (onComplete) onComplete(InitializationStatus{true, "local ad network ready"});
#else
    // Assigning over a joinable std::thread would terminate the process, so an earlier run is
    // finished first.
    if (initThread.joinable()) initThread.join();
    initThread = std::thread([this, onComplete = std::move(onComplete)] {
        // Set before the callback so that the callback already sees the network as initialized.
        initialized = true;
        if (onComplete) onComplete(InitializationStatus{true, "local ad network ready"});
    });
#endif
}

double LocalAdCore::Uniform() {
    // Dropping 8 bits and dividing by 2^24 turns a 32-bit draw into a fraction from 0 up to but
    // not including 1; a draw of 0x80000000 gives 0.5.
    return static_cast<double>(rng() >> 8) * (1.0 / 16777216.0);
}

// The order matters: malformed requests fail before a scripted failure is looked up, and both fail
// before a random number is drawn, so neither shifts the random sequence for later loads.
std::optional<AdError> LocalAdCore::LoadOutcome(const PendingLoad& load) {
    if (load.adUnitId.empty()) return AdError{ErrorCode::InvalidRequest, "empty ad unit id", "qe.ads.local"};
    if (load.kind == AdKind::Banner) {
        Entry* e = Find(load.bannerId);
        if (e && !e->size.IsValid()) {
            return AdError{ErrorCode::InvalidRequest, "invalid ad size", "qe.ads.local"};
        }
    }
    if (const std::optional<int> code = scripts.TakeLoadFailure(load.kind, load.adUnitId)) {
        return AdError{*code, "scripted load failure", "qe.ads.local"};
    }
    const double fill = std::clamp(settings.fillRate, 0.0, 1.0);
    // A rate of 0 always fails and a rate of 1 always fills, since the draw stays below 1. The
    // negated comparison also makes a NaN rate fail.
    if (!(Uniform() < fill)) return AdError{ErrorCode::NoFill, "no fill", "qe.ads.local"};
    return std::nullopt;
}

void LocalAdCore::Resolve(PendingLoad& load) {
    std::optional<AdError> error = LoadOutcome(load);
    switch (load.kind) {
        case AdKind::Banner: {
            Entry* e = Find(load.bannerId);
            if (!e) return;
            // A failed reload clears the flag too, so a banner that was showing an earlier ad
            // disappears.
            e->loaded = !error;
            // Each load counts as a new ad and may report its own impression.
            e->impressionSent = false;
            if (error) {
                QueueBanner(load.bannerId, &BannerView::onBannerAdLoadFailed, *error);
            } else {
                QueueBanner(load.bannerId, &BannerView::onBannerAdLoaded);
            }
            return;
        }
        case AdKind::Interstitial:
            // The ad object is made only when the event runs, and only if there is a completion to
            // take ownership of it.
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

void LocalAdCore::AddLoad(PendingLoad load, const AdRequest& request) {
    // Stores the configuration as it is now, so later changes to the global options don't alter
    // what this request was recorded with.
    requests.push_back({load.kind, load.adUnitId, load.bannerId, request, configuration});
    load.remaining =
        std::isfinite(settings.loadDelaySeconds) ? std::max(0.0f, settings.loadDelaySeconds) : 0.0f;
    loads.push_back(std::move(load));
}

int LocalAdCore::CreateBanner(const std::string& unit, AdSize size, AdPosition position) {
    // Banners and full-screen ads draw from one counter, so an id alone identifies an ad of either
    // sort.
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

void LocalAdCore::LoadBanner(int id, const AdRequest& request) {
    Entry* e = Find(id);
    if (!e) return;
    Record(Name(AdKind::Banner, id) + " LoadAd");
    // A new load replaces one still on its way.
    std::erase_if(loads, [id](const PendingLoad& l) { return l.kind == AdKind::Banner && l.bannerId == id; });
    PendingLoad load;
    load.kind = AdKind::Banner;
    load.adUnitId = e->adUnitId;
    load.bannerId = id;
    AddLoad(std::move(load), request);
}

void LocalAdCore::SetBannerVisible(int id, bool visible) {
    Entry* e = Find(id);
    if (!e) return;
    Record(Name(AdKind::Banner, id) + (visible ? " Show" : " Hide"));
    e->visible = visible;
}

void LocalAdCore::Destroy(int id) {
    Entry* e = Find(id);
    if (!e) return;
    Record(Name(e->kind, id) + " Destroy");
    std::erase_if(loads, [id](const PendingLoad& l) { return l.kind == AdKind::Banner && l.bannerId == id; });
    // A destroyed full-screen ad leaves the screen without further events.
    if (showing && showing->id == id) showing.reset();
    // Must come last: e points into this table.
    ads.erase(id);
}

bool LocalAdCore::CanShow(int id) {
    // Says only whether the ad has been spent. It can be true while another ad is up, in which
    // case Show reports the failure.
    Entry* e = Find(id);
    return e && !e->used;
}

void LocalAdCore::Show(int id, RewardedAd::RewardCallback onReward) {
    Entry* e = Find(id);
    if (!e) return;
    Record(Name(e->kind, id) + " Show");
    // Failures are queued like other events, so the handler does not run inside the caller's Show.
    auto fail = [&](int code, const char* message) {
        QueueFullScreen(id, &FullScreenContentEvents::onAdFullScreenContentFailed,
                        AdError{code, message, "qe.ads.local"});
    };
    if (e->used) return fail(ErrorCode::AdReused, "the ad was already shown");
    // This check comes before the ad is marked used, so an ad refused here can be shown later. A
    // scripted failure below does spend it.
    if (showing) return fail(ErrorCode::AnotherAdShowing, "another full-screen ad is showing");
    if (const std::optional<int> code = scripts.TakeShowFailure(e->kind)) {
        e->used = true;
        return fail(*code, "scripted show failure");
    }
    e->used = true;
    showing = Showing{id, e->kind, 0, false, false, std::move(onReward)};
    // Forgets a press that began before the ad appeared, so its release can't count as a click on
    // the ad.
    pressTarget = Target::None;
    QueueFullScreen(id, &FullScreenContentEvents::onAdFullScreenContentOpened);
    QueueFullScreen(id, &FullScreenContentEvents::onAdImpressionRecorded);
    // An interstitial pays when it opens; a rewarded ad pays only through QueueEarnedPaid, once
    // the reward is earned.
    if (e->kind == AdKind::Interstitial) {
        QueueFullScreen(id, &FullScreenContentEvents::onAdPaid, PaidValue(AdKind::Interstitial));
    }
}

float LocalAdCore::RewardSeconds() const {
    return std::max(0.0f, settings.rewardedSeconds);
}

bool LocalAdCore::CloseActive() const {
    if (!showing) return false;
    if (showing->kind == AdKind::Rewarded) {
        // The skip time is capped by the reward time. With a skip of 5 s and a reward at 30 s, the
        // ad can be closed from 5 s, without the reward; with a reward at 3 s it can be closed
        // from 3 s.
        return showing->elapsed >= std::min(std::max(0.0f, settings.rewardedSkipSeconds), RewardSeconds());
    }
    return showing->elapsed >= settings.interstitialSeconds;
}

// The notices of an earned reward are owed to the player: they arrive even if the ad is destroyed
// before they do (the closed handler commonly replaces the ad at once).
void LocalAdCore::QueueEarnedPaid(int id) {
    Entry* e = Find(id);
    if (!e || !e->fullScreen) return;
    // Copies the handler into the event, so it no longer depends on the ad or its entry. A handler
    // assigned after this point is not used.
    Queue([handler = e->fullScreen->onAdPaid] { Fire(handler, PaidValue(AdKind::Rewarded)); });
}

// Needs showing to be set. Tick calls it once per showing, guarded by rewardEarned.
void LocalAdCore::EarnReward() {
    showing->rewardEarned = true;
    // The callback and reward are copied because showing may be gone by the time the event runs.
    Queue([handler = showing->onReward, reward = settings.reward] { Fire(handler, reward); });
    if (!settings.rewardedPaidAfterClose) QueueEarnedPaid(showing->id);
}

bool LocalAdCore::Close() {
    if (!CloseActive()) return false;
    // Takes the state out before clearing it, as the id and the reward flag are still needed
    // below.
    Showing s = std::move(*showing);
    showing.reset();
    pressTarget = Target::None;
    if (Entry* e = Find(s.id)) Record(Name(e->kind, s.id) + " closed by the player");
    // The closed event is queued ahead of the late paid event, so handlers see them in that order.
    QueueFullScreen(s.id, &FullScreenContentEvents::onAdFullScreenContentClosed);
    if (s.kind == AdKind::Rewarded && s.rewardEarned && settings.rewardedPaidAfterClose)
        QueueEarnedPaid(s.id);
    return true;
}

bool LocalAdCore::Click() {
    if (!showing) return false;
    // Further clicks during the same showing are still taken but raise no second event.
    if (!showing->clicked) {
        showing->clicked = true;
        if (Entry* e = Find(showing->id)) Record(Name(e->kind, showing->id) + " clicked");
        QueueFullScreen(showing->id, &FullScreenContentEvents::onAdClicked);
    }
    return true;
}

void LocalAdCore::Tick(float dt) {
    // NaN, negative and infinite steps count as no time passing; the rest of the frame still runs.
    if (!(dt > 0) || !std::isfinite(dt)) dt = 0;

    // The init callback ran on its own thread; wait for it so that what it posted runs now.
    if (initThread.joinable()) initThread.join();
    std::vector<std::function<void()>> actions;
    {
        std::lock_guard lock(mutex);
        actions.swap(mainThreadActions);
    }
    // The actions run after the lock is released, because they may call back into functions such
    // as Record that take the same mutex.
    for (auto& action : actions)
        action();

    if (initWaiting) {
        initElapsed += dt;
        if (initElapsed >= settings.initializeDelaySeconds) {
            initWaiting = false;
            // The thread started here is joined at the start of the next Tick, so what its
            // callback posts runs one frame later.
            StartInitThread(std::move(pendingInit));
        }
    }

    std::vector<PendingLoad> done;
    // Loads started by the actions above are already in the list, so this step counts towards
    // their delay as well.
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
    // Due loads are settled in the order they were requested, which also fixes the order of random
    // draws and of their events.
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
        // A banner that loads while hidden reports its impression only once it is shown. Its
        // loaded event was queued by Resolve, so it still comes first.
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

int LocalAdCore::BannerAt(int x, int y) const {
    // Walks from the newest id back because Draw paints in ascending order: where banners overlap,
    // the one on top gets the press. A result of 0 means no banner.
    for (auto it = ads.rbegin(); it != ads.rend(); ++it) {
        const Entry& e = it->second;
        if (e.kind == AdKind::Banner && e.loaded && e.visible &&
            BannerRect(e.size, e.position, screenW, screenH).Contains(x, y)) {
            return it->first;
        }
    }
    return 0;
}

bool LocalAdCore::HandlePointer(bool down, bool up, int x, int y) {
    if (showing) {
        const PixelRect close = LayOutFullScreenAd(screenW, screenH).closeButton;
        const Target here = close.Contains(x, y) ? Target::Close : Target::FullScreenBody;
        if (down) pressTarget = here;
        if (up) {
            const Target pressed = pressTarget;
            pressTarget = Target::None;
            // The press and the release must land on the same part: sliding off the close button
            // before letting go neither closes nor clicks.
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
        // Only where a press begins decides who owns it, so a drag that starts in the game and
        // passes over a banner stays with the game.
        pressBannerId = BannerAt(x, y);
        pressTarget = pressBannerId ? Target::Banner : Target::None;
    }
    // Read before the release clears pressTarget, so the release of a banner press is also
    // reported as taken.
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

void LocalAdCore::Draw(SDL_Renderer* renderer, const AdNetwork::LabelSource& label) {
    for (const auto& [id, e] : ads) {
        if (e.kind != AdKind::Banner || !e.loaded || !e.visible) continue;
        const PixelRect r = BannerRect(e.size, e.position, screenW, screenH);
        const float scale = PixelsPerDp(screenW, screenH);
        // Dividing by the scale turns pixels back into dp: a rectangle of 960x150 at scale 3 is
        // labelled 320x50.
        PaintBanner(renderer, r,
                    "Test ad " + std::to_string(std::lround(r.w / scale)) + "x" +
                        std::to_string(std::lround(r.h / scale)),
                    label);
    }
    // Banners are painted first so that the full-screen ad covers them.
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
        // Rounding up shows 3 while 2.1 s are left, so the count never reaches 0 early. At the end
        // the text is empty, and the painter skips it.
        countdown = left > 0 ? "Close in " + std::to_string(static_cast<int>(std::ceil(left))) : "";
    }
    PaintFullScreenAd(renderer, LayOutFullScreenAd(screenW, screenH), title, countdown, CloseActive(), label);
}

template <class Ad>
std::unique_ptr<Ad> LocalAdCore::MakeFullScreen(AdKind kind, const std::string& unit) {
    const int id = nextId++;
    Entry e;
    e.kind = kind;
    e.adUnitId = unit;
    e.loaded = true;
    // weak_from_this needs this object to be owned by a shared_ptr. The handle holds a weak
    // reference, so an ad the game still keeps doesn't prolong the network's life.
    auto ad = std::make_unique<typename LocalType<Ad>::Type>(weak_from_this(), id);
    // A borrowed pointer: the caller owns the ad, and the entry only reaches its event handlers
    // through it.
    e.fullScreen = ad.get();
    ads.emplace(id, e);
    return ad;
}

}  // namespace qe::Ads
