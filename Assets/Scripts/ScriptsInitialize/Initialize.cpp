/*
 * Prepares the stored progress in Awake, before the delayed NextScene call that Start schedules.
 * NextScene then reads the training key to choose between the game scene and the menu, and leaves
 * the actual change to a coroutine.
 */
#include "Assets/Scripts/ScriptsInitialize/Initialize.h"
#include "Assets/Scripts/ScriptsGlobal/LoadNextScene.h"

#include "Assets/Scripts/ScriptsGlobal/GlobalStaticVariables.h"
#include "Assets/Scripts/ScriptsGlobal/PrefsKeys.h"
#include "Assets/Scripts/ScriptsGlobal/ProgressString.h"
#include "Assets/Scripts/ScriptsGlobal/SceneNames.h"
#include "Engine/Core/Engine.h"
#include "Engine/Storage/PlayerPrefs.h"

namespace qarvel {

Initialize::Initialize() {
    // Start asks for the method by this string, so the two names must stay the same.
    RegisterInvokable("NextScene", [this] { NextScene(); });
}

void Initialize::Awake() {
    qe::PlayerPrefs& prefs = engine().prefs();
    if (!prefs.HasKey(PrefsKeys::LvlsPrefs)) {
        // A default was just written, so the shape check below is skipped.
        prefs.SetString(PrefsKeys::LvlsPrefs, GlobalStaticVariables::levelsPrefs);
        return;
    }
    // A stored string that lost its shape is put right once, here, before any scene reads it.
    const std::string stored = prefs.GetString(PrefsKeys::LvlsPrefs, "");
    if (!ProgressString::IsValid(stored)) {
        prefs.SetString(PrefsKeys::LvlsPrefs, ProgressString::Repaired(stored));
    }
}

void Initialize::Start() {
    Invoke("NextScene", kNextSceneDelay);
}

void Initialize::Update() {
    // Compared each frame, so a rate changed elsewhere is put back on the next update.
    if (engine().time.targetFrameRate != targetFrameRate) {
        engine().time.targetFrameRate = targetFrameRate;
    }
}

void Initialize::NextScene() {
    qe::PlayerPrefs& prefs = engine().prefs();
    // A missing key becomes "true" and is saved at once, so later starts also go to training until
    // another value is stored.
    if (!prefs.HasKey(PrefsKeys::LevelsTraining)) {
        prefs.SetString(PrefsKeys::LevelsTraining, "true");
        prefs.Save();
    }
    const bool training = prefs.GetString(PrefsKeys::LevelsTraining, "false") == "true";
    if (training) {
        GlobalStaticVariables::tmpModeEndless = false;
        // The game scene is entered without passing the menu, so the course and its pack range are
        // set here.
        GlobalStaticVariables::tmpLastLevelPosition = 0;
        GlobalStaticVariables::tmpLevelStartNumber = 0;
        GlobalStaticVariables::tmpLevelEndNumber = 100;
        StartCoroutine(LoadNextScene(engine(), SceneNames::MainScene, kSceneChangeDelay));
    } else {
        StartCoroutine(LoadNextScene(engine(), SceneNames::LevelManager, kSceneChangeDelay));
    }
}

}  // namespace qarvel
