#pragma once
// A headless game whose ad network is the local one, scripted by the test: a scene of its own
// ("AdsTest", an ad manager and a listener that logs every handle) or any of the game's scenes.
#include <memory>
#include <string>
#include <vector>

#include "Assets/Scenes/AdManagerObject.h"
#include "Assets/Scenes/GameScenes.h"
#include "Assets/Scripts/ScriptsGlobal/AdManager.h"
#include "Assets/Scripts/ScriptsGlobal/RunState.h"
#include "Driver/GameDriver.h"
#include "Engine/Ads/LocalAdNetwork.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"

namespace qarvel::test {

// Logs every broadcast it hears; optionally leaves the listener list during its own notice.
class HandleLog : public qe::Component, public AdEventListener {
public:
    std::vector<std::string> heard;
    bool leaveOnNotice = false;
    void OnEnable() override {
        if (AdManager::instance) {
            AdManager::instance->AddListener(gameObject);
        }
    }
    void OnDisable() override {
        if (AdManager::instance) {
            AdManager::instance->RemoveListener(gameObject);
        }
    }
    void AdManagerHandleUpdate(const std::string& handle) override {
        heard.push_back(handle);
        if (leaveOnNotice && AdManager::instance) {
            AdManager::instance->RemoveListener(gameObject);
        }
    }
};

inline qe::Ads::LocalAdNetworkSettings FastAds() {
    qe::Ads::LocalAdNetworkSettings s;
    s.loadDelaySeconds = 0.5f;
    s.interstitialSeconds = 1.0f;
    s.rewardedSeconds = 2.0f;
    s.rewardedSkipSeconds = 1.0f;
    return s;
}

struct AdsGame {
    AdsGame() {
        RunState::Reset();
        auto owned = std::make_unique<qe::Ads::LocalAdNetwork>(FastAds());
        network = owned.get();
        driver.engine.SetAdNetwork(std::move(owned));
        RegisterGameScenes(driver.engine);
        driver.engine.scenes.Register("AdsTest", [](qe::Scene& scene) {
            AddAdManager(scene);
            scene.CreateObject("Listener1")->AddComponent<HandleLog>();
            scene.CreateObject("Listener2")->AddComponent<HandleLog>();
            scene.CreateObject("Listener3")->AddComponent<HandleLog>();
        });
    }
    ~AdsGame() { RunState::Reset(); }

    AdManager& manager() { return *AdManager::instance; }
    HandleLog& listener(int i) {
        return *driver.Object("Listener" + std::to_string(i))->GetComponent<HandleLog>();
    }
    // Past the manager's start: every kind requested and loaded.
    void StartAds() {
        driver.Load("AdsTest");
        driver.RunSeconds(10);
    }

    qe::GameDriver driver{1600, 720};
    qe::Ads::LocalAdNetwork* network = nullptr;
};

}  // namespace qarvel::test
