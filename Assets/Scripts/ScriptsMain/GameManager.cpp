/*
 * Turns button presses into pauses, restarts and scene changes. Handlers first check
 * sceneChangePending, which ChangeScene sets, so after one accepted change the other buttons go
 * dead until the scene is replaced. Pausing sets the engine's time scale to 0, and Awake,
 * OnDisable and resuming set it back to 1. An endless restart stays in the same scene, so it has
 * to undo by hand what pausing and the finish fade did, using fadeGeneration to stop a fade that
 * is still running.
 */
#include "Assets/Scripts/ScriptsMain/GameManager.h"
#include "Assets/Scripts/ScriptsGlobal/LoadNextScene.h"

#include <algorithm>

#include "Assets/Scripts/ScriptsGlobal/AdManager.h"
#include "Assets/Scripts/ScriptsGlobal/GlobalStaticVariables.h"
#include "Assets/Scripts/ScriptsGlobal/PrefsKeys.h"
#include "Assets/Scripts/ScriptsGlobal/ProgressString.h"
#include "Assets/Scripts/ScriptsGlobal/SceneNames.h"
#include "Assets/Scripts/ScriptsGlobal/SoundManager.h"
#include "Assets/Scripts/ScriptsMain/AdsHelper.h"
#include "Assets/Scripts/ScriptsMain/AdsPanelsHelper.h"
#include "Assets/Scripts/ScriptsMain/ArrowController.h"
#include "Assets/Scripts/ScriptsMain/CountersEvents.h"
#include "Assets/Scripts/ScriptsMain/GameController.h"
#include "Assets/Scripts/ScriptsMain/LevelOutcome.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/UI/CanvasGroup.h"

namespace qarvel {

namespace {

// Leaves an object alone if it is already in the wanted state, so repeated calls do not activate
// it again.
void Show(qe::SceneObject* o, bool on) {
    if (o && o->ActiveSelf() != on) {
        o->SetActive(on);
    }
}

}  // namespace

// The flag is stored as text, and a missing key counts as "false".
bool GameManager::TrainingRunOn() const {
    return engine().prefs().GetString(PrefsKeys::LevelsTraining, "false") == "true";
}

void GameManager::Awake() {
    engine().time.timeScale = 1;

    Show(instructionSwipeObj, false);
    // The request is a global that is cleared as it is used, so a reload of the scene does not
    // show the hint again.
    if (GlobalStaticVariables::tmpShowInstructionSwipeObjOnce) {
        GlobalStaticVariables::tmpShowInstructionSwipeObjOnce = false;
        Show(instructionSwipeObj, true);
    }

    if (AdManager::instance) {
        AdManager::instance->HideAllBanners();
    }

    // In training the same button skips the course instead of pausing, so its picture is swapped
    // to match ButtonPause.
    if (TrainingRunOn()) {
        Show(imgBtnMenuObj, false);
        Show(imgBtnSkipObj, true);
    }
}

void GameManager::OnDisable() {
    // A pause must never outlive its scene.
    engine().time.timeScale = 1;
}

// --- buttons -------------------------------------------------------------------------------------

void GameManager::ButtonPause() {
    if (sceneChangePending) {
        return;
    }
    ClickSound();
    Show(buttonMenuObj, false);
    Show(buttonHelpObj, false);
    // Aiming is switched off along with the freeze; ButtonPlay switches it on again.
    if (arrowController) {
        arrowController->arrowActive = false;
    }

    // Training leaves before the panel and the freeze, so time keeps running while the scene
    // changes.
    if (TrainingRunOn()) {
        SkipTrainingCourse();
        return;
    }
    Show(pauseMenuPanel, true);
    ShowBannerHouseAd(true);
    engine().time.timeScale = 0;
}

// Records the skip for position p, then moves on to p + 1. From position 2 the next is 3 and the
// game scene loads again; from position 3 it is 4, which reaches kTrainingCourses, so training is
// turned off and the level manager opens.
void GameManager::SkipTrainingCourse() {
    qe::PlayerPrefs& prefs = engine().prefs();
    const int p = GlobalStaticVariables::tmpLastLevelPosition;
    const std::string s = ProgressString::Skip(prefs.GetString(PrefsKeys::LvlsPrefs, ""), p);
    GlobalStaticVariables::tmpLastLevelPosition = p + 1;
    prefs.SetString(PrefsKeys::LvlsPrefs, s);

    if (GlobalStaticVariables::tmpLastLevelPosition >= kTrainingCourses) {
        prefs.SetString(PrefsKeys::LevelsTraining, "false");
        prefs.Save();
        ChangeScene(SceneNames::LevelManager);
    } else {
        ChangeScene(SceneNames::MainScene);
    }
}

// Undoes ButtonPause step by step; anything added to the pause needs its counterpart here and in
// the endless branch of ButtonRestart.
void GameManager::ButtonPlay() {
    if (sceneChangePending) {
        return;
    }
    ClickSound();
    if (arrowController) {
        arrowController->arrowActive = true;
    }
    Show(pauseMenuPanel, false);
    ShowBannerHouseAd(false);
    Show(buttonMenuObj, true);
    Show(buttonHelpObj, true);
    engine().time.timeScale = 1;
}

void GameManager::ButtonRestart() {
    if (sceneChangePending) {
        return;
    }
    ClickSound();
    ShowBannerHouseAd(false);

    // For a pack course a reload of the scene is enough to put everything back, so nothing is
    // reset by hand.
    if (!GlobalStaticVariables::tmpModeEndless) {
        ChangeScene(SceneNames::MainScene);
        return;
    }
    // A reload would build a new random course, so the same one is put back to its start instead.
    ++fadeGeneration;
    Show(pauseMenuPanel, false);
    // Reverses HideUIs: the left group gets back its input and its alpha, the right group only its
    // alpha, as that is all the fade changes there. The generation was raised first, so a waiting
    // fade ends without overwriting these values.
    if (canvasGroupUIAnchorTopLeft) {
        canvasGroupUIAnchorTopLeft->interactable = true;
        canvasGroupUIAnchorTopLeft->blocksRaycasts = true;
        canvasGroupUIAnchorTopLeft->alpha = 1;
    }
    if (canvasGroupUIAnchorTopRight) {
        canvasGroupUIAnchorTopRight->alpha = 1;
    }
    Show(buttonMenuObj, true);
    Show(buttonHelpObj, true);
    if (levelOutcomeReference) {
        levelOutcomeReference->ResetEndlessModeButtonRestartStuff();
    } else {
        // With no LevelOutcome to do the reset, at least the freeze and the disabled arrow of a
        // pause are undone here.
        engine().time.timeScale = 1;
        if (arrowController) {
            arrowController->arrowActive = true;
        }
    }
    if (adsHelperReference) {
        adsHelperReference->ShowCounterAdInterstitialOrRewarded();
    }
}

void GameManager::ButtonGoToHome() {
    if (sceneChangePending) {
        return;
    }
    ClickSound();
    ChangeScene(SceneNames::LevelManager);
}

void GameManager::ButtonNextLevel() {
    if (sceneChangePending) {
        return;
    }
    ClickSound();
    // Counted before the branches, so endless courses count too, and the pending check above keeps
    // a double tap from counting twice.
    if (countersEventsReference) {
        countersEventsReference->CounterIncrease();
    }

    if (GlobalStaticVariables::tmpModeEndless) {
        ChangeScene(SceneNames::MainScene);
        return;
    }
    GlobalStaticVariables::tmpButtonNext = true;
    GlobalStaticVariables::tmpNextLevelUnlocked = false;
    // n is the next position counted from 0, and e is the pack's end as the player counts it. With
    // e = 100, position 98 gives n = 99 and loads the hundredth course, while position 99 gives n
    // = 100 and finishes the pack.
    const int n = CoursePosition() + 1;
    const int e = GlobalStaticVariables::tmpLevelEndNumber;
    if (n < e) {
        GlobalStaticVariables::tmpLastLevelPosition = n;
        ChangeScene(SceneNames::MainScene);
    } else if (e == 200) {
        // The second pack is finished, so endless mode is on for the next game scene.
        GlobalStaticVariables::tmpModeEndless = true;
        ChangeScene(SceneNames::Pack2Completed);
    } else if (e == 100) {
        // The pack bounds move on to 100 and 200 before the completion scene loads.
        GlobalStaticVariables::tmpLevelStartNumber = 100;
        GlobalStaticVariables::tmpLevelEndNumber = 200;
        ChangeScene(SceneNames::Pack1Completed);
    }
}

// --- the finish and the fades ---------------------------------------------------------------------

void GameManager::HideUIs() {
    Show(pauseMenuPanel, false);
    // The course is over; the hint has nothing more to say.
    Show(instructionSwipeObj, false);
    // Input is cut at once rather than when the fade ends, so a button that is still partly
    // visible cannot be pressed.
    if (canvasGroupUIAnchorTopLeft) {
        canvasGroupUIAnchorTopLeft->interactable = false;
        canvasGroupUIAnchorTopLeft->blocksRaycasts = false;
    }
    StartCoroutine(UIFadeOut());
}

// Lowers both groups' alpha together, one step a frame. At 60 frames per second a step is 5 / 60,
// about 0.083, so the fade takes about 12 frames. The clamp is needed because the last step can
// take t below 0.
qe::Routine GameManager::UIFadeOut() {
    // The number at the start of this fade; a restart raises the member, and the difference tells
    // this fade that it is out of date.
    const int generation = fadeGeneration;
    float t = 1;
    do {
        t -= kFadeSpeed * engine().time.deltaTime;
        const float alpha = std::clamp(t, 0.0f, 1.0f);
        if (canvasGroupUIAnchorTopLeft) {
            canvasGroupUIAnchorTopLeft->alpha = alpha;
        }
        if (canvasGroupUIAnchorTopRight) {
            canvasGroupUIAnchorTopRight->alpha = alpha;
        }
        co_await qe::NextFrame{};
        // Tested straight after the wait and before any further write, because a restart can only
        // have happened while the routine was suspended.
        if (generation != fadeGeneration) {
            co_return;  // the endless restart brought the buttons back
        }
    } while (t > 0);
    if (canvasGroupUIAnchorTopLeft) {
        canvasGroupUIAnchorTopLeft->alpha = 0;
    }
    if (canvasGroupUIAnchorTopRight) {
        canvasGroupUIAnchorTopRight->alpha = 0;
    }
    co_await qe::NextFrame{};
}

// --- helpers -------------------------------------------------------------------------------------

void GameManager::ChangeScene(const std::string& sceneName) {
    // A second tap while the first change waits must not count twice or start a second load.
    sceneChangePending = true;
    // The flag is not cleared again in this class, so the buttons stay blocked from here until the
    // object goes with its scene.
    StartCoroutine(LoadNextScene(engine(), sceneName, kSceneChangeDelay));
}

std::string GameManager::ChangeCharInString(const std::string& actualStr, int changeCharAtPos, char newChar) {
    return ProgressString::ChangeCharInString(actualStr, changeCharAtPos, newChar);
}

void GameManager::ShowBannerHouseAd(bool show) {
    if (adsPanelsHelperReference) {
        adsPanelsHelperReference->ShowBannerHouseAd(show);
    }
}

// posLvl is preferred because GameController replaces an invalid stored position with 0. If the
// global holds -1, course 0 is played and the next one is 1; counting from the global would give 0
// again.
int GameManager::CoursePosition() const {
    return gameController ? gameController->posLvl : GlobalStaticVariables::tmpLastLevelPosition;
}

}  // namespace qarvel
