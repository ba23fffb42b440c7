#pragma once
// The end of a course, once the ball is at rest in the hole: the star rating, the course's best and
// the next course opened in the progress string, then one of three timed finishes (the
// course-completed panel with its stars, the same panel with the endless count, or the training
// run's pause and applause straight on to the next course); and the endless restart, which puts the
// same course back to its start without a reload. It sits on the ball's object beside the
// BallController, whose strokes, audio player and hole flags it uses.
#include <memory>
#include <string>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Routine.h"

namespace qe {
class CanvasGroup;
class SceneObject;
class Text;
}  // namespace qe

namespace qarvel {

class AdsPanelsHelper;
class BallController;

class LevelOutcome : public qe::Component {
public:
    // Timings of the finish, in game seconds unless named real.
    static constexpr float kPanelDelay = 1.2f;
    static constexpr float kPanelFadeSpeed = 5.0f;  // alpha per second: about 0.2 s
    static constexpr float kBeforeStars = 0.1f;
    static constexpr float kBetweenStars = 0.45f;
    static constexpr float kTrainingPause = 4.0f;
    static constexpr int kTrainingCourses = 4;
    static constexpr float kCollectVolume = 0.7f;
    static constexpr float kCollectPitchStep = 0.125f;

    // --- set by the scene; any may be absent
    AdsPanelsHelper* adsPanelsHelperReference = nullptr;
    qe::CanvasGroup* canvasGroupLevelCompleted = nullptr;
    qe::SceneObject* levelCompleteObj = nullptr;
    qe::SceneObject* starsNormalModeObj = nullptr;
    qe::SceneObject* star1Obj = nullptr;
    qe::SceneObject* star2Obj = nullptr;
    qe::SceneObject* star3Obj = nullptr;
    qe::SceneObject* bestStarsObj = nullptr;
    qe::SceneObject* bestStar1Obj = nullptr;
    qe::SceneObject* bestStar2Obj = nullptr;
    qe::SceneObject* bestStar3Obj = nullptr;
    qe::SceneObject* starEndlessModeObj = nullptr;
    qe::SceneObject* starEndless1Obj = nullptr;
    qe::Text* starsEndlessCounterText = nullptr;
    std::shared_ptr<const qe::AudioClip> clap;

    // The working copy of the progress string, loaded from the store when the ball is created.
    std::string tmpLvlsPrefs;
    // How often the completion step ran in this scene.
    int completionCalls = 0;

    void Awake() override;

    // Stars for a stroke count: 3 for one, 2 for two, 1 otherwise.
    static int StarRateActualLevel(int strokes);
    static std::string ChangeCharInString(const std::string& actualStr, int changeCharAtPos, char newChar);
    // Runs in the physics step in which the ball is found at rest in the hole.
    void CompletionStep();
    qe::Routine LevelCompleted();
    qe::Routine LevelEndlessCompleted();
    qe::Routine LevelsTraining();
    // The endless restart: the ball back on the tee and armed, the panel gone, the aim free.
    void ResetEndlessModeButtonRestartStuff();

private:
    // The panel's finish of a pack course or of an endless course: the stars or the count made
    // ready, the panel faded in, then the stars revealed.
    qe::Routine FinishPanel(bool endless);
    void ShowBestStars();
    int CoursePosition() const;

    // An endless finish's count before and after it, decided and stored at the hole.
    int endlessCountBefore = 0;
    int endlessCountAfter = 0;
    // The ball this outcome belongs to, on the same object.
    BallController* m_ballControllerComponent = nullptr;
};

}  // namespace qarvel
