#pragma once
// The buttons of the game scene: pause (or, in the training run, skip), resume, restart, home and
// next; the freeze through the engine's time scale; the fade of the in-level buttons when the ball is
// holed; and the swipe hint shown once per run.
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Routine.h"

namespace qe {
class CanvasGroup;
class SceneObject;
}  // namespace qe

namespace qarvel {

class AdsHelper;
class AdsPanelsHelper;
class ArrowController;
class LevelOutcome;
class CountersEvents;
class GameController;

class GameManager : public qe::Component {
public:
    // The fades run at this many alpha units per second (about 0.2 s).
    static constexpr float kFadeSpeed = 5.0f;
    // The training run is the first four courses.
    static constexpr int kTrainingCourses = 4;

    // --- references set by the scene
    // For the endless restart.
    LevelOutcome* levelOutcomeReference = nullptr;
    ArrowController* arrowController = nullptr;
    AdsHelper* adsHelperReference = nullptr;
    AdsPanelsHelper* adsPanelsHelperReference = nullptr;
    GameController* gameController = nullptr;
    CountersEvents* countersEventsReference = nullptr;
    qe::SceneObject* buttonMenuObj = nullptr;
    qe::SceneObject* buttonHelpObj = nullptr;
    qe::SceneObject* imgBtnMenuObj = nullptr;
    qe::SceneObject* imgBtnSkipObj = nullptr;
    qe::SceneObject* pauseMenuPanel = nullptr;
    qe::CanvasGroup* canvasGroupUIAnchorTopLeft = nullptr;
    qe::CanvasGroup* canvasGroupUIAnchorTopRight = nullptr;
    qe::SceneObject* instructionSwipeObj = nullptr;

    void Awake() override;
    void OnDisable() override;

    // --- button handlers (bound by the scene)
    void ButtonPause();
    void ButtonPlay();
    void ButtonRestart();
    void ButtonGoToHome();
    void ButtonNextLevel();
    // Shows the swipe hint again (the help button).

    // The ball is holed: the pause panel goes, the top buttons stop reacting and fade out.
    void HideUIs();
    qe::Routine UIFadeOut();
    static std::string ChangeCharInString(const std::string& actualStr, int changeCharAtPos, char newChar);

    // The stored "LevelsTraining" reads "true".
    bool TrainingRunOn() const;
    // A scene change is under way; the buttons no longer act.
    bool SceneChangePending() const { return sceneChangePending; }

private:
    void ChangeScene(const std::string& sceneName);
    void SkipTrainingCourse();
    void ShowBannerHouseAd(bool show);
    int CoursePosition() const;

    bool sceneChangePending = false;
    // Bumped by an endless restart so that a fade still running from the finish stops there.
    int fadeGeneration = 0;
};

}  // namespace qarvel
