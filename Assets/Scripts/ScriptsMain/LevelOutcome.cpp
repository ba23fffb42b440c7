/*
 * Settles a finished course in two stages: the result is decided and saved at once, then shown by
 * a timed coroutine. CompletionStep updates either the endless count or the progress string, saves
 * the preferences and starts one of three coroutines, two of which are FinishPanel with a
 * different flag. The panel reads back tmpLvlsPrefs, the two endless counts and the ball's
 * strokeCounter, so these must stay unchanged until it has used them. Awake has to run before any
 * of this, because it fetches the BallController and loads tmpLvlsPrefs.
 */
#include "Assets/Scripts/ScriptsMain/LevelOutcome.h"
#include "Assets/Scripts/ScriptsGlobal/LoadNextScene.h"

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

void Show(qe::SceneObject* o, bool on) {
    // Absent scene references are skipped, and SetActive is called only when the state would
    // really change.
    if (o && o->ActiveSelf() != on) {
        o->SetActive(on);
    }
}

bool TrainingRunOn(const qe::PlayerPrefs& prefs) {
    // The flag is stored as text: a missing key, or any text other than exactly "true", means no
    // run.
    return prefs.GetString(PrefsKeys::LevelsTraining, "false") == "true";
}

void SetAlpha(qe::CanvasGroup* group, float alpha) {
    // The clamp catches the fade's last step: a 0.3 s frame takes t from 1 to -0.5, which would
    // ask for an alpha of 1.5.
    if (group) {
        group->alpha = std::clamp(alpha, 0.0f, 1.0f);
    }
}

void PlayCollect(float pitch) {
    if (SoundManager::instance) {
        SoundManager::instance->Play("collect", LevelOutcome::kCollectVolume, pitch);
    }
}

}  // namespace

void LevelOutcome::Awake() {
    m_ballControllerComponent = gameObject->GetComponent<BallController>();
    tmpLvlsPrefs = engine().prefs().GetString(PrefsKeys::LvlsPrefs, "");
}

int LevelOutcome::StarRateActualLevel(int strokes) {
    // A count of 0, which the callers here pass when there is no BallController, also falls to the
    // last case and gives 1.
    return strokes == 1 ? 3 : strokes == 2 ? 2 : 1;
}

std::string LevelOutcome::ChangeCharInString(const std::string& actualStr, int changeCharAtPos,
                                             char newChar) {
    return ProgressString::ChangeCharInString(actualStr, changeCharAtPos, newChar);
}

int LevelOutcome::CoursePosition() const {
    const GameController* game =
        m_ballControllerComponent ? m_ballControllerComponent->gameController : nullptr;
    // The game controller's own position comes first; the global one stands in when the ball or
    // its controller is absent.
    return game ? game->posLvl : GlobalStaticVariables::tmpLastLevelPosition;
}

void LevelOutcome::CompletionStep() {
    ++completionCalls;
    qe::PlayerPrefs& prefs = engine().prefs();
    // A phone's system may end a game in the background without warning: whatever this finish
    // decides is on the disk before anything of it shows. Everything else waits for the engine's
    // regular saves.
    if (GlobalStaticVariables::tmpModeEndless) {
        // A damaged negative count starts again from 0 rather than counting up through the negatives.
        endlessCountBefore = std::max(0, prefs.GetInt(PrefsKeys::StarsEndlessCounter, 0));
        // At the maximum or above, the count wraps to 0; one below the maximum still goes up to
        // it.
        endlessCountAfter =
            endlessCountBefore < GlobalStaticVariables::starsEndlessCounterMax ? endlessCountBefore + 1 : 0;
        prefs.SetInt(PrefsKeys::StarsEndlessCounter, endlessCountAfter);
        prefs.Save();
        StartCoroutine(LevelEndlessCompleted());
        // An endless finish ends here, so it touches neither the progress string nor the training
        // flag.
        return;
    }

    // A stored string of the wrong shape is repaired here rather than trusted: the finish of this
    // course must count and no star stored earlier may go.
    const int strokes = m_ballControllerComponent ? m_ballControllerComponent->strokeCounter : 0;
    ProgressString::FinishResult finished =
        ProgressString::Finish(tmpLvlsPrefs, CoursePosition(), StarRateActualLevel(strokes));
    tmpLvlsPrefs = std::move(finished.progress);
    // The flag is only raised here; a finish that unlocks nothing leaves it as it was.
    if (finished.nextUnlocked) {
        GlobalStaticVariables::tmpNextLevelUnlocked = true;
    }

    prefs.SetString(PrefsKeys::LvlsPrefs, tmpLvlsPrefs);
    // Read before the flag is cleared below, so the run's last course still gets the training
    // finish rather than the panel.
    const bool training = TrainingRunOn(prefs);
    // LevelsTraining raises the position only after its pause, hence the + 1: position 3 gives 4
    // and ends a run of 4 courses.
    if (training && GlobalStaticVariables::tmpLastLevelPosition + 1 >= kTrainingCourses) {
        prefs.SetString(PrefsKeys::LevelsTraining, "false");  // the run's last course
    }
    prefs.Save();

    if (training) {
        qe::AudioSource* audio =
            m_ballControllerComponent ? m_ballControllerComponent->m_audioSourceComponent : nullptr;
        if (audio && clap) {
            audio->PlayOneShot(clap);
        }
        StartCoroutine(LevelsTraining());
    } else {
        StartCoroutine(LevelCompleted());
    }
}

qe::Routine LevelOutcome::LevelCompleted() {
    return FinishPanel(false);
}

qe::Routine LevelOutcome::LevelEndlessCompleted() {
    return FinishPanel(true);
}

void LevelOutcome::ShowBestStars() {
    const int strokes = m_ballControllerComponent ? m_ballControllerComponent->strokeCounter : 0;
    const int starCount = StarRateActualLevel(strokes);
    const int pos = CoursePosition();
    // CompletionStep has already put this finish into tmpLvlsPrefs, so the row appears only when
    // the stored result is better: three strokes rate 1, and a stored 3 shows all three best
    // stars. A position outside the string makes best equal to starCount, and nothing is shown.
    const int best = pos >= 0 && pos < static_cast<int>(tmpLvlsPrefs.size())
                         ? ProgressString::Stars(tmpLvlsPrefs[static_cast<size_t>(pos)])
                         : starCount;
    if (starCount < best) {
        Show(bestStarsObj, true);
        Show(bestStar1Obj, best >= 1);
        Show(bestStar2Obj, best >= 2);
        Show(bestStar3Obj, best >= 3);
    }
}

qe::Routine LevelOutcome::FinishPanel(bool endless) {
    co_await qe::WaitForSeconds{kPanelDelay};

    // The contents are made ready before levelCompleteObj is switched on, so the panel never comes
    // up with them still missing.
    if (endless) {
        // The count stored at the hole, shown going up.
        if (starsEndlessCounterText) {
            starsEndlessCounterText->text = std::to_string(endlessCountBefore);
        }
        Show(starEndlessModeObj, true);
    } else {
        ShowBestStars();
        Show(starsNormalModeObj, true);
    }
    Show(levelCompleteObj, true);

    // The first step of the fade comes in the frame the panel appears.
    for (float t = 1; t > 0;) {
        // With frames of 0.02 s, t falls by 0.1 a frame and alpha climbs 0.1, 0.2 and so on to 1.
        t -= kPanelFadeSpeed * engine().time.deltaTime;
        SetAlpha(canvasGroupLevelCompleted, 1 - t);
        co_await qe::NextFrame{};
    }
    if (canvasGroupLevelCompleted) {
        canvasGroupLevelCompleted->alpha = 1;
        // Presses are switched on only here, after the fade; the endless restart takes
        // interactable away again.
        canvasGroupLevelCompleted->interactable = true;
        canvasGroupLevelCompleted->blocksRaycasts = true;
    }
    // The banner comes up beside the panel that now takes presses.
    if (adsPanelsHelperReference) {
        adsPanelsHelperReference->ShowBannerHouseAd(true);
    }

    co_await qe::WaitForSeconds{kBeforeStars};
    if (endless) {
        co_await qe::WaitForSeconds{kBetweenStars};
        PlayCollect(1);
        Show(starEndless1Obj, true);
        if (starsEndlessCounterText) {
            starsEndlessCounterText->text = std::to_string(endlessCountAfter);
        }
        co_await qe::NextFrame{};
        co_return;
    }
    const int strokes = m_ballControllerComponent ? m_ballControllerComponent->strokeCounter : 0;
    qe::SceneObject* stars[] = {star1Obj, star2Obj, star3Obj};
    // The rating never exceeds 3, so k stays inside stars. Each star sounds a step higher: pitch
    // 1, 1.125, 1.25.
    for (int k = 0; k < StarRateActualLevel(strokes); ++k) {
        co_await qe::WaitForSeconds{kBetweenStars};
        PlayCollect(1 + kCollectPitchStep * static_cast<float>(k));
        Show(stars[k], true);
        co_await qe::NextFrame{};
    }
}

qe::Routine LevelOutcome::LevelsTraining() {
    co_await qe::WaitForSeconds{kTrainingPause};

    GlobalStaticVariables::tmpLastLevelPosition += 1;
    std::string next = SceneNames::MainScene;
    // The same limit as in CompletionStep, now with the position already raised: 4 leads to the
    // level manager, 2 to another course.
    if (GlobalStaticVariables::tmpLastLevelPosition >= kTrainingCourses) {
        next = SceneNames::LevelManager;  // the run's end was stored at the hole
    }
    StartCoroutine(LoadNextScene(engine(), next, kSceneChangeDelay));
    co_await qe::NextFrame{};
}

void LevelOutcome::ResetEndlessModeButtonRestartStuff() {
    // A finish may still be under way (panel fading in, stars to come): it ends here.
    StopAllCoroutines();
    BallController* ball = m_ballControllerComponent;
    if (ball) {
        ball->ResetBall();
    }

    if (canvasGroupLevelCompleted) {
        canvasGroupLevelCompleted->alpha = 0;
        canvasGroupLevelCompleted->interactable = false;
    }
    Show(levelCompleteObj, false);

    if (ArrowController* aim = ball ? ball->arrowController : nullptr) {
        // Clears what an earlier aim left behind (force, both points, arrow parts and text) and
        // unlocks touch.
        aim->lockTouch = false;
        aim->SetArrowAlpha(false);
        aim->arrowActive = true;
        aim->getForce = {0, 0, 0};
        Show(aim->arrowBody, false);
        Show(aim->arrowTriangle, false);
        Show(aim->arrowBottomLine, false);
        aim->pos1 = {0, 0, 0};
        aim->pos2 = {0, 0, 0};
        if (aim->canvasTxtForceText) {
            aim->canvasTxtForceText->text = "";
        }
    }

    if (ball) {
        // Set after ResetBall, so these two values stand whatever that call left in the flags.
        ball->ballInTheHole = true;
        ball->ballInTheHoleStopped = false;
    }
    // Hidden again so that the next finish can reveal it.
    Show(starEndless1Obj, false);
    engine().time.timeScale = 1;
}

}  // namespace qarvel
