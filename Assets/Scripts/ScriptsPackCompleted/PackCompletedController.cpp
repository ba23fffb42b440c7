/*
 * Awake sets the flags for the menu and shows the panels, Start plays the applause and schedules
 * the whistle by name, and Update holds the frame rate and handles the back key. The home button
 * starts a delayed load of the menu scene. The sound and ad managers are optional, and the scene
 * runs without them.
 */
#include "Assets/Scripts/ScriptsPackCompleted/PackCompletedController.h"
#include "Assets/Scripts/ScriptsGlobal/LoadNextScene.h"

#include "Assets/Scripts/ScriptsGlobal/AdManager.h"
#include "Assets/Scripts/ScriptsGlobal/GlobalStaticVariables.h"
#include "Assets/Scripts/ScriptsGlobal/PrefsKeys.h"
#include "Assets/Scripts/ScriptsGlobal/SceneDuties.h"
#include "Assets/Scripts/ScriptsGlobal/SceneNames.h"
#include "Assets/Scripts/ScriptsGlobal/SoundManager.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Storage/PlayerPrefs.h"

namespace qarvel {

PackCompletedController::PackCompletedController() {
    // Start invokes the whistle by this string, so the two names must match.
    RegisterInvokable("PlayWhistle", [this] { PlayWhistle(); });
}

void PackCompletedController::Awake() {
    // The menu is to open at the first open course of the pack that comes next.
    GlobalStaticVariables::tmpButtonNext = false;
    GlobalStaticVariables::tmpNextLevelUnlocked = true;
    if (AdManager::instance) {
        AdManager::instance->HideAllBanners();
    }
    if (panelShareObj) {
        panelShareObj->SetActive(true);
    }
    // The rate panel is switched on only while no value is stored under its key.
    if (panelRateAppObj && !engine().prefs().HasKey(PrefsKeys::RateApp)) {
        panelRateAppObj->SetActive(true);
    }
}

void PackCompletedController::Start() {
    if (SoundManager::instance) {
        SoundManager::instance->Play("clap", kCheerVolume, 1);
    }
    Invoke("PlayWhistle", kWhistleDelay);
}

void PackCompletedController::Update() {
    HoldFrameRate(engine(), targetFrameRate);
    BackKeyToBackground(engine());
}

void PackCompletedController::PlayWhistle() {
    if (SoundManager::instance) {
        SoundManager::instance->Play("whistle", kCheerVolume, 1);
    }
}

void PackCompletedController::ButtonGoToHomeScene() {
    // The load waits for a delay, during which a second press would start another one. The flag is
    // not cleared, because this scene is being left.
    if (sceneChangePending) {
        return;
    }
    sceneChangePending = true;
    ClickSound();
    StartCoroutine(LoadNextScene(engine(), SceneNames::LevelManager, kSceneChangeDelay));
}

}  // namespace qarvel
