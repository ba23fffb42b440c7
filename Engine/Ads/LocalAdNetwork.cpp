/*
 * Turns the public ad calls into reads and changes of one shared core, which also outlines the
 * flow: loads and banners are entered under a kind and unit, Tick moves time on, and Draw and
 * HandlePointer deal with the screen. The inspection methods read the same core, so they show its
 * state at the moment of the call. Only the call list and the posted actions are taken under the
 * mutex here; the other fields rely on the caller being on the frame-loop thread.
 */
#include "Engine/Ads/LocalAdNetwork.h"

#include <algorithm>
#include <utility>

#include "Engine/Ads/LocalAdCore.h"
#include "Engine/Ads/LocalAdHandles.h"

namespace qe::Ads {

LocalAdNetwork::LocalAdNetwork(LocalAdNetworkSettings settings)
    : core(std::make_shared<LocalAdCore>(std::move(settings))) {}

// Releases the network's owning reference. The handles hold weak ones, so their locks fail once
// the core is gone.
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
    // The call is already recorded, but with completion switched off the callback is dropped
    // without being run.
    if (!core->settings.initializeCompletes) return;
    if (core->settings.initializeDelaySeconds > 0) {
        // A delayed start parks the callback and counts from zero, so a second Initialize during
        // the wait replaces the callback and restarts the delay.
        core->initWaiting = true;
        core->initElapsed = 0;
        core->pendingInit = std::move(onComplete);
    } else {
        core->StartInitThread(std::move(onComplete));
    }
}

void LocalAdNetwork::RunOnMainThread(std::function<void()> action) {
    // An empty function would throw when called, so it is neither recorded nor queued.
    if (!action) return;
    // One lock covers both the record and the action, as another thread may be here while Calls
    // copies the list.
    std::lock_guard lock(core->mutex);
    core->calls.emplace_back("RunOnMainThread");
    core->mainThreadActions.push_back(std::move(action));
}

std::unique_ptr<BannerView> LocalAdNetwork::CreateBannerView(const std::string& adUnitId, AdSize size,
                                                             AdPosition position) {
    const int id = core->CreateBanner(adUnitId, size, position);
    auto view = std::make_unique<LocalBannerView>(core, id, size, position);
    // The entry keeps a raw pointer to the view so that queued events can find its handlers, while
    // the caller owns the view. The view's destructor calls Destroy with this id, which must keep
    // the pointer from being used afterwards.
    core->Find(id)->banner = view.get();
    return view;
}

void LocalAdNetwork::LoadInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                                        InterstitialAd::LoadCallback completion) {
    core->Record("LoadInterstitialAd unit=" + adUnitId);
    LocalAdCore::PendingLoad load;
    load.kind = AdKind::Interstitial;
    load.adUnitId = adUnitId;
    // Only the callback that matches the kind is set; bannerId stays 0, as no banner view is
    // involved.
    load.interstitialDone = std::move(completion);
    core->AddLoad(std::move(load), request);
}

void LocalAdNetwork::LoadRewardedAd(const std::string& adUnitId, const AdRequest& request,
                                    RewardedAd::LoadCallback completion) {
    core->Record("LoadRewardedAd unit=" + adUnitId);
    LocalAdCore::PendingLoad load;
    load.kind = AdKind::Rewarded;
    load.adUnitId = adUnitId;
    load.rewardedDone = std::move(completion);
    core->AddLoad(std::move(load), request);
}

void LocalAdNetwork::Tick(float dtRealSeconds) {
    core->Tick(dtRealSeconds);
}

void LocalAdNetwork::Draw(SDL_Renderer* renderer, int screenW, int screenH, const LabelSource& label) {
    // The size is stored before the renderer is tested, so a Draw with a null renderer still
    // updates the hit-test screen.
    SetScreenSize(screenW, screenH);
    if (renderer) core->Draw(renderer, label);
}

bool LocalAdNetwork::HandlePointer(bool down, bool up, int x, int y) {
    return core->HandlePointer(down, up, x, y);
}

bool LocalAdNetwork::IsFullScreenAdShowing() const {
    return core->showing.has_value();
}

bool LocalAdNetwork::DrawsSomething() const {
    if (core->showing) return true;
    // A banner counts only when both loaded and visible: a hidden one, or one still waiting for
    // its first ad, draws nothing.
    for (const auto& [id, e] : core->ads)
        if (e.kind == AdKind::Banner && e.loaded && e.visible) return true;
    return false;
}

LocalAdNetworkSettings& LocalAdNetwork::Settings() {
    return core->settings;
}

void LocalAdNetwork::SetScreenSize(int screenW, int screenH) {
    // A size that is not positive is ignored and the last good one stays in force.
    if (screenW <= 0 || screenH <= 0) return;
    core->screenW = screenW;
    core->screenH = screenH;
}

void LocalAdNetwork::FailNextLoads(AdKind kind, int count, int errorCode, const std::string& adUnitId) {
    core->scripts.FailLoads(kind, count, errorCode, adUnitId);
}

void LocalAdNetwork::FailNextShows(AdKind kind, int count, int errorCode) {
    core->scripts.FailShows(kind, count, errorCode);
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
    // The returned copy is made before the lock is released, so the caller can read it freely
    // while other threads post actions.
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
        // Derived from the pending loads rather than kept in the entry, so it is independent of
        // the loaded flag.
        const bool loading =
            std::any_of(core->loads.begin(), core->loads.end(), [id = id](const LocalAdCore::PendingLoad& l) {
                return l.kind == AdKind::Banner && l.bannerId == id;
            });
        out.push_back({id, e.adUnitId, e.size, e.position, e.visible, e.loaded, loading});
    }
    return out;
}

int LocalAdNetwork::PendingLoads() const {
    return static_cast<int>(core->loads.size());
}

AdKind LocalAdNetwork::ShowingKind() const {
    // Banner stands for "nothing showing", as it is not a full-screen kind.
    return core->showing ? core->showing->kind : AdKind::Banner;
}

float LocalAdNetwork::ShowingSeconds() const {
    return core->showing ? core->showing->elapsed : 0.0f;
}

bool LocalAdNetwork::CloseButtonActive() const {
    return core->CloseActive();
}

}  // namespace qe::Ads
