// The course outcome of the ball: stars, progress, the completion routines and the endless restart.
#include <algorithm>
#include <string>

#include "Assets/Scripts/ScriptsGlobal/GlobalStaticVariables.h"
#include "Assets/Scripts/ScriptsGlobal/PrefsKeys.h"
#include "Assets/Scripts/ScriptsGlobal/ProgressString.h"
#include "Assets/Scripts/ScriptsGlobal/SceneNames.h"
#include "Assets/Scripts/ScriptsGlobal/SoundManager.h"
#include "Assets/Scripts/ScriptsMain/AdsPanelsHelper.h"
#include "Assets/Scripts/ScriptsMain/ArrowController.h"
#include "Assets/Scripts/ScriptsMain/BallController.h"
#include "Assets/Scripts/ScriptsMain/GameController.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Text.h"

namespace qarvel {

namespace {

// Timings of the finish, in game seconds unless named real.
constexpr float kPanelDelay = 1.2f;
// Alpha follows 1 - t, so at 60 frames a second each frame adds about 0.083 and the fade takes
// about 12 frames.
constexpr float kPanelFadeSpeed = 5.0f;  // alpha per second: about 0.2 s
constexpr float kBeforeStars = 0.1f;
constexpr float kBetweenStars = 0.45f;
constexpr float kTrainingPause = 4.0f;
constexpr float kSceneChangeDelay = 0.1f;  // real time
// Training covers the course positions 0 to 3; reaching position 4 ends it.
constexpr int kTrainingCourses = 4;
constexpr float kCollectVolume = 0.7f;
// Each further star sounds a little higher: pitch 1, then 1.125, then 1.25.
constexpr float kCollectPitchStep = 0.125f;
constexpr float kClickVolume = 0.55f;

// A null object is skipped, so scene references may be left unset, and SetActive is called only
// when the state really changes.
void Show(qe::SceneObject* o, bool on) {
    if (o && o->ActiveSelf() != on) {
        o->SetActive(on);
    }
}

// The switch is stored as text: a missing key reads as "false", and only the exact text "true"
// turns training on.
bool TrainingRunOn(const qe::PlayerPrefs& prefs) {
    return prefs.GetString(PrefsKeys::LevelsTraining, "false") == "true";
}

void SetAlpha(qe::CanvasGroup* group, float alpha) {
    if (group) {
        group->alpha = std::clamp(alpha, 0.0f, 1.0f);
    }
}

// The faded-in course-completed panel takes presses, and the banner comes up beside it.
void PanelUsable(qe::CanvasGroup* group, AdsPanelsHelper* adsPanelsHelper) {
    if (group) {
        group->alpha = 1;
        group->interactable = true;
        group->blocksRaycasts = true;
    }
    if (adsPanelsHelper) {
        adsPanelsHelper->ShowBannerHouseAd(true);
    }
}

void PlayCollect(float pitch) {
    if (SoundManager::instance) {
        SoundManager::instance->Play("collect", kCollectVolume, pitch);
    }
}

}  // namespace

// CompletionStep works on this copy and writes it back whole, so the copy has to be loaded before
// a course is finished.
void BallController::LoadProgressCopy() {
    tmpLvlsPrefs = engine().prefs().GetString(PrefsKeys::LvlsPrefs, "");
}

// One stroke earns 3 stars and two strokes earn 2. Every other count, 0 included, earns 1, so the
// result stays within 1 to 3.
int BallController::StarRateActualLevel(int strokes) {
    return strokes == 1 ? 3 : strokes == 2 ? 2 : 1;
}

std::string BallController::ChangeCharInString(const std::string& actualStr, int changeCharAtPos,
                                               char newChar) {
    return ProgressString::ChangeCharInString(actualStr, changeCharAtPos, newChar);
}

// Picks one of three endings: endless, training or the normal panel. Progress is stored before a
// training or normal routine starts, because LevelCompleted reads the updated string after its
// delay.
void BallController::CompletionStep() {
    ++completionCalls;
    // An endless finish leaves here, so it changes neither the stored stars nor the unlocked
    // course.
    if (GlobalStaticVariables::tmpModeEndless) {
        StartCoroutine(LevelEndlessCompleted());
        return;
    }

    // A stored string of the wrong shape is repaired here rather than trusted: the finish of this
    // course must count and no star stored earlier may go.
    const int pos = gameController ? gameController->posLvl : GlobalStaticVariables::tmpLastLevelPosition;
    ProgressString::FinishResult finished =
        ProgressString::Finish(tmpLvlsPrefs, pos, StarRateActualLevel(strokeCounter));
    tmpLvlsPrefs = std::move(finished.progress);
    // The flag is only raised here; a finish that unlocks nothing leaves it as it was.
    if (finished.nextUnlocked) {
        GlobalStaticVariables::tmpNextLevelUnlocked = true;
    }

    qe::PlayerPrefs& prefs = engine().prefs();
    prefs.SetString(PrefsKeys::LvlsPrefs, tmpLvlsPrefs);

    // A training finish shows no panel: it plays the clap, if there is one, and moves on by
    // itself.
    if (TrainingRunOn(prefs)) {
        if (m_audioSourceComponent && clap) {
            m_audioSourceComponent->PlayOneShot(clap);
        }
        StartCoroutine(LevelsTraining());
    } else {
        StartCoroutine(LevelCompleted());
    }
}

// Waits, shows the panel, fades it in and then brings up the earned stars one at a time. Each
// co_await gives control back to the engine, so a restart can end the routine at any of them.
qe::Routine BallController::LevelCompleted() {
    co_await qe::WaitForSeconds{kPanelDelay};

    const int starCount = StarRateActualLevel(strokeCounter);
    const int pos = gameController ? gameController->posLvl : GlobalStaticVariables::tmpLastLevelPosition;
    // The best result comes from the same position CompletionStep passed to Finish. A position
    // outside the string falls back to this round's stars, which keeps the best-result row from
    // being switched on.
    const int best = pos >= 0 && pos < static_cast<int>(tmpLvlsPrefs.size())
                         ? ProgressString::Stars(tmpLvlsPrefs[static_cast<size_t>(pos)])
                         : starCount;
    // The best result is shown only when this round fell short of it: with 3 stars stored and two
    // strokes played, starCount is 2 and all three best stars appear.
    if (starCount < best) {
        Show(bestStarsObj, true);
        Show(bestStar1Obj, best >= 1);
        Show(bestStar2Obj, best >= 2);
        Show(bestStar3Obj, best >= 3);
    }
    Show(starsNormalModeObj, true);
    Show(levelCompleteObj, true);

    // t runs from 1 down to 0 and may end slightly below 0 on the last frame; SetAlpha clamps the
    // alpha of just over 1 that results.
    for (float t = 1; t > 0;) {
        t -= kPanelFadeSpeed * engine().time.deltaTime;
        SetAlpha(canvasGroupLevelCompleted, 1 - t);
        co_await qe::NextFrame{};
    }
    PanelUsable(canvasGroupLevelCompleted, adsPanelsHelperReference);

    co_await qe::WaitForSeconds{kBeforeStars};
    qe::SceneObject* stars[] = {star1Obj, star2Obj, star3Obj};
    // starCount is at most 3, so the index stays inside the array. The first star comes 0.55 s
    // after the fade (0.1 + 0.45), each later one about 0.45 s after the one before.
    for (int k = 0; k < starCount; ++k) {
        co_await qe::WaitForSeconds{kBetweenStars};
        PlayCollect(1 + kCollectPitchStep * static_cast<float>(k));
        Show(stars[k], true);
        co_await qe::NextFrame{};
    }
}

// The panel first shows the old star count, and the new one replaces it when the star appears.
qe::Routine BallController::LevelEndlessCompleted() {
    co_await qe::WaitForSeconds{kPanelDelay};

    qe::PlayerPrefs& prefs = engine().prefs();
    // A damaged negative count starts again from 0 rather than counting up through the negatives.
    int n = std::max(0, prefs.GetInt(PrefsKeys::StarsEndlessCounter, 0));
    if (starsEndlessCounterText) {
        starsEndlessCounterText->text = std::to_string(n);
    }
    // The count goes back to 0 on the finish after it reaches the maximum. It is saved before the
    // fade, so a restart that stops the routine during the animation does not lose the star.
    n = n < GlobalStaticVariables::starsEndlessCounterMax ? n + 1 : 0;
    prefs.SetInt(PrefsKeys::StarsEndlessCounter, n);
    prefs.Save();

    Show(starEndlessModeObj, true);
    Show(levelCompleteObj, true);

    for (float t = 1; t > 0;) {
        t -= kPanelFadeSpeed * engine().time.deltaTime;
        SetAlpha(canvasGroupLevelCompleted, 1 - t);
        co_await qe::NextFrame{};
    }
    PanelUsable(canvasGroupLevelCompleted, adsPanelsHelperReference);

    co_await qe::WaitForSeconds{kBeforeStars};
    co_await qe::WaitForSeconds{kBetweenStars};
    PlayCollect(1);
    Show(starEndless1Obj, true);
    if (starsEndlessCounterText) {
        starsEndlessCounterText->text = std::to_string(n);
    }
    co_await qe::NextFrame{};
}

// Moves to the next training course, or ends training after the last one. From position 0 it goes
// to 1 and loads the main scene; from position 3 it goes to 4, switches training off and loads the
// level manager.
qe::Routine BallController::LevelsTraining() {
    co_await qe::WaitForSeconds{kTrainingPause};

    GlobalStaticVariables::tmpLastLevelPosition += 1;
    std::string next = SceneNames::MainScene;
    if (GlobalStaticVariables::tmpLastLevelPosition >= kTrainingCourses) {
        engine().prefs().SetString(PrefsKeys::LevelsTraining, "false");
        engine().prefs().Save();
        next = SceneNames::LevelManager;
    }
    StartCoroutine(LoadNextScene(next, kSceneChangeDelay));
    co_await qe::NextFrame{};
}

// The scene name is taken by value because the routine is suspended before using it; a reference
// could outlive the caller's string. The wait runs in real time, so a time scale of 0 does not
// hold up the scene change.
qe::Routine BallController::LoadNextScene(std::string sceneName, float waitDuration) {
    co_await qe::WaitForSecondsRealtime{waitDuration};
    engine().scenes.LoadScene(sceneName);
}

// Puts the ball, panel, aim and hole detection back to their starting state without loading the
// scene. The routines must stop first: a fade still running would raise the panel's alpha again
// after it is set to 0 here.
void BallController::ResetEndlessModeButtonRestartStuff() {
    // A finish may still be under way (panel fading in, stars to come): it ends here.
    StopAllCoroutines();
    ResetBall();

    if (canvasGroupLevelCompleted) {
        canvasGroupLevelCompleted->alpha = 0;
        canvasGroupLevelCompleted->interactable = false;
    }
    Show(levelCompleteObj, false);

    // The aim is unlocked and its drag points, force and force text are cleared, so nothing of the
    // last shot carries over into the next one.
    if (arrowController) {
        ArrowController& aim = *arrowController;
        aim.lockTouch = false;
        aim.SetArrowAlpha(false);
        aim.arrowActive = true;
        aim.getForce = {0, 0, 0};
        Show(aim.arrowBody, false);
        Show(aim.arrowTriangle, false);
        Show(aim.arrowBottomLine, false);
        aim.pos1 = {0, 0, 0};
        aim.pos2 = {0, 0, 0};
        if (aim.canvasTxtForceText) {
            aim.canvasTxtForceText->text = "";
        }
    }

    // Arms hole detection again for the new attempt.
    ballInTheHole = true;
    ballInTheHoleStopped = false;
    Show(starEndless1Obj, false);
    // The finish waits and fades in game time, so the time scale has to be back at 1 for the next
    // one to run.
    engine().time.timeScale = 1;
}

void BallController::ClickSound() {
    if (SoundManager::instance) {
        SoundManager::instance->Play("click", kClickVolume, 1);
    }
}

}  // namespace qarvel
