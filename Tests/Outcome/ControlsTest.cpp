// The in-level buttons: pause and resume, restart, home, next (with the pack ends), the training
// run's skip, the swipe hint and the fade of the top buttons when the ball is holed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Assets/Scripts/ScriptsGeneral/LinkSettings.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Platform/UrlOpener.h"
#include "Tests/Outcome/OutcomeGame.h"

namespace qarvel {
namespace {

using outcometest::OutcomeGame;
using outcometest::Prog;

// Presses the in-level buttons as a player would and checks the scene, time scale and stored state
// that follow. Each test boots the game, loads a course and finds buttons by name under their
// panel with TapIn. Scene changes come shortly after a tap, so tests run on for a moment before
// looking at the active scene. Pausing sets the time scale to 0 while frames and real time
// continue, which is why buttons, delays and scene changes have to work with scaled time at a
// standstill. Results pass between scenes through static variables and the stored preferences.
class ControlsTest : public ::testing::Test {
protected:
    OutcomeGame g;
};

TEST_F(ControlsTest, PauseFreezesTheBallAndTheAimUntilResume) {
    g.Boot();
    g.StartCourse(0, Prog("0"));
    g.game.RunSeconds(1);
    // The ball has to be moving, or standing still during the pause would prove nothing.
    g.Ball().BallShoot({1.0f, 2.5f});
    g.game.RunFrames(5);
    // Played lists the whole run, so the tap is checked as one click more than before.
    const size_t clicks = g.Played("click").size();

    g.TapIn("UIAnchorTopLeft", "ButtonMenu");
    EXPECT_EQ(g.Played("click").size(), clicks + 1);
    EXPECT_FLOAT_EQ(g.game.engine.time.timeScale, 0.0f);
    EXPECT_TRUE(OutcomeGame::Shown(g.Obj("PauseMenuPanel")));
    EXPECT_FALSE(OutcomeGame::Shown(g.Manager().buttonMenuObj));
    EXPECT_FALSE(OutcomeGame::Shown(g.Manager().buttonHelpObj));
    EXPECT_FALSE(g.Arrow().arrowActive);
    const qe::Vector3 frozen = g.Ball().transform().Position();
    g.game.RunSeconds(1);
    // Compared exactly, with no tolerance: with the time scale at 0 the ball may not move at all.
    EXPECT_EQ(g.Ball().transform().Position(), frozen);

    g.TapIn("PauseMenuPanel", "ButtonPlay");
    EXPECT_FLOAT_EQ(g.game.engine.time.timeScale, 1.0f);
    EXPECT_FALSE(OutcomeGame::Shown(g.Obj("PauseMenuPanel")));
    EXPECT_TRUE(OutcomeGame::Shown(g.Manager().buttonMenuObj));
    EXPECT_TRUE(g.Arrow().arrowActive);
    g.game.RunFrames(10);
    EXPECT_NE(g.Ball().transform().Position(), frozen);  // it carries on from where it froze
}

TEST_F(ControlsTest, RestartWhilePausedReloadsAfterATenthOfARealSecond) {
    g.Boot();
    g.StartCourse(5, Prog("000000"));
    g.TapIn("UIAnchorTopLeft", "ButtonMenu");
    // The point of the test: with scaled time stopped, a delay measured in it would never end.
    ASSERT_FLOAT_EQ(g.game.engine.time.timeScale, 0.0f);
    const long long loads = g.Loads();
    g.TapIn("PauseMenuPanel", "ButtonRestart");
    const double tapped = g.Now() - g.game.backend.FrameSeconds();  // the click came on the release frame
    ASSERT_GT(g.SecondsUntil([&] { return g.Loads() > loads; }, 60), 0);
    EXPECT_NEAR(g.Now() - tapped, 0.1, 0.02);
    EXPECT_EQ(g.SceneName(), "MainScene");
    // The same course comes back; a restart does not move the position on.
    EXPECT_EQ(GlobalStaticVariables::tmpLastLevelPosition, 5);
    // The new scene gets one frame to start before the time scale is checked.
    g.game.RunFrames(1);
    EXPECT_FLOAT_EQ(g.game.engine.time.timeScale, 1.0f);
    EXPECT_FALSE(OutcomeGame::Shown(g.Obj("PauseMenuPanel")));
}

TEST_F(ControlsTest, HomeGoesToTheMenu) {
    g.Boot();
    g.StartCourse(0, Prog("0"));
    g.TapIn("UIAnchorTopLeft", "ButtonMenu");
    g.TapIn("PauseMenuPanel", "ButtonHome");
    g.game.RunSeconds(0.2);
    EXPECT_EQ(g.SceneName(), "LevelManager");
}

TEST_F(ControlsTest, NextGoesOnToTheNextCourseOrThePackEnd) {
    struct Case {
        int pos;
        const char* scene;
        int lastPosition;
        int start, end;
        bool endless;
        bool buttonNext, nextUnlocked;  // the pack-completed scene turns both round for the menu
    };
    // Inside a pack only the position moves, from 5 to 6. After 99 the position stays and the
    // range becomes 100 to 200. After 199 both stay and endless mode is switched on.
    const Case cases[] = {
        {5, "MainScene", 6, 0, 100, false, true, false},
        {99, "Pack1Completed", 99, 100, 200, false, false, true},  // course 100: pack 2 is next
        {198, "MainScene", 199, 100, 200, false, true, false},
        {199, "Pack2Completed", 199, 100, 200, true, false, true},  // course 200: endless from here
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pos);
        OutcomeGame run;
        run.Boot();
        // With every course already open, the finish unlocks nothing, so the unlock flag is
        // whatever the test sets below.
        run.StartCourse(c.pos, std::string(200, '0'));
        run.Hole(1);
        // The panel takes taps only once its fade is over, at about 1.4 s.
        run.game.RunSeconds(1.6);
        // Set to true so that its false in the next course shows the button cleared it.
        GlobalStaticVariables::tmpNextLevelUnlocked = true;
        run.TapIn("LevelCompletePanel", "ButtonNext");
        run.game.RunSeconds(0.2);
        EXPECT_EQ(run.SceneName(), c.scene);
        EXPECT_EQ(GlobalStaticVariables::tmpButtonNext, c.buttonNext);
        EXPECT_EQ(GlobalStaticVariables::tmpNextLevelUnlocked, c.nextUnlocked);
        EXPECT_EQ(GlobalStaticVariables::tmpLastLevelPosition, c.lastPosition);
        EXPECT_EQ(GlobalStaticVariables::tmpLevelStartNumber, c.start);
        EXPECT_EQ(GlobalStaticVariables::tmpLevelEndNumber, c.end);
        EXPECT_EQ(GlobalStaticVariables::tmpModeEndless, c.endless);
        EXPECT_EQ(GlobalStaticVariables::countersEventsCounter, 1);  // for the rate and share prompts
    }
}

TEST_F(ControlsTest, NextInEndlessModeLoadsANewEndlessCourse) {
    g.Boot();
    g.StartEndless(0);
    g.Hole(1);
    g.game.RunSeconds(1.6);
    const long long loads = g.Loads();
    g.TapIn("LevelCompletePanel", "ButtonNext");
    // A second tap while the change waits starts nothing more.
    g.TapIn("LevelCompletePanel", "ButtonNext");
    g.game.RunSeconds(0.3);
    // Two taps, one load: the first press blocks the second until the scene has changed.
    EXPECT_EQ(g.Loads(), loads + 1);
    EXPECT_EQ(g.SceneName(), "MainScene");
    EXPECT_TRUE(GlobalStaticVariables::tmpModeEndless);
    // The press counts once, and the new scene's prompt counter has looked at it.
    EXPECT_EQ(GlobalStaticVariables::countersEventsCounter, 1);
    EXPECT_FALSE(GlobalStaticVariables::countersEventsDoEvent);
}

TEST_F(ControlsTest, TheTrainingRunSkipsInsteadOfPausing) {
    struct Case {
        int pos;
        std::string before;
        const char* scene;
        const char* trainingOnDisk;
    };
    // The last training course leads to the menu and ends the run; the others go on to the next
    // course with the flag still set.
    const Case cases[] = {
        {3, Prog("2220"), "LevelManager", "false"},
        {0, Prog("0"), "MainScene", "true"},
        // A training run restarted after the game was closed: a skip never lowers a star.
        {1, Prog("330"), "MainScene", "true"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pos);
        OutcomeGame run;
        run.Boot();
        run.Prefs().SetString(PrefsKeys::LevelsTraining, "true");
        // Flushed first, so the file holds "true" and can turn to "false" only by a write from the
        // skip.
        run.Prefs().Save();
        run.StartCourse(c.pos, c.before, true);
        GameManager& gm = run.Manager();
        EXPECT_FALSE(OutcomeGame::Shown(gm.imgBtnMenuObj));
        EXPECT_TRUE(OutcomeGame::Shown(gm.imgBtnSkipObj));
        run.TapIn("UIAnchorTopLeft", "ButtonMenu");
        // The same button that pauses a normal course must leave time running here.
        EXPECT_FLOAT_EQ(run.game.engine.time.timeScale, 1.0f);
        EXPECT_FALSE(OutcomeGame::Shown(run.Obj("PauseMenuPanel")));
        std::string expected = c.before;
        // A skip is worth one star, but only where less is stored: '0' becomes '1' and '3' stays.
        // "2220" skipped at index 3 gives "22210", while "330" at index 1 does not change.
        if (expected[static_cast<size_t>(c.pos)] < '1') {
            expected[static_cast<size_t>(c.pos)] = '1';
        }
        // Only a locked successor is opened; one that is open or has stars keeps its character.
        if (expected[static_cast<size_t>(c.pos) + 1] == '-') {
            expected[static_cast<size_t>(c.pos) + 1] = '0';
        }
        // Checked before any further time runs: the result is stored by the press, not by the
        // scene change.
        EXPECT_EQ(run.Progress(), expected);
        run.game.RunSeconds(0.2);
        EXPECT_EQ(run.SceneName(), c.scene);
        EXPECT_EQ(GlobalStaticVariables::tmpLastLevelPosition, c.pos + 1);
        EXPECT_EQ(run.OnDisk(PrefsKeys::LevelsTraining), c.trainingOnDisk);
    }
}

TEST_F(ControlsTest, OutsideTheTrainingRunTheMenuButtonShowsThePauseIcon) {
    g.Boot();
    g.StartCourse(0, Prog("0"));
    EXPECT_TRUE(OutcomeGame::Shown(g.Manager().imgBtnMenuObj));
    EXPECT_FALSE(OutcomeGame::Shown(g.Manager().imgBtnSkipObj));
}

TEST_F(ControlsTest, TheSwipeHintShowsInTheFirstGameSceneOfARunOnly) {
    g.Boot();
    g.StartCourse(0, Prog("0"));
    qe::SceneObject* hint = g.Manager().instructionSwipeObj;
    EXPECT_TRUE(OutcomeGame::Shown(hint));
    // The hint does not go away by itself after a few frames; it waits for a touch.
    g.game.RunFrames(5);
    EXPECT_TRUE(OutcomeGame::Shown(hint));
    g.game.TapScreen({900, 400});
    EXPECT_FALSE(OutcomeGame::Shown(hint));

    g.StartCourse(0, Prog("0"));
    // Fetched anew through the manager, because the earlier pointer belongs to the scene that was
    // just replaced.
    EXPECT_FALSE(OutcomeGame::Shown(g.Manager().instructionSwipeObj));
    // The help button opens the help video instead; the hint stays away.
    auto& opener = dynamic_cast<qe::RecordingUrlOpener&>(g.game.engine.urlOpener());
    // Drops anything opened earlier, so the list below must hold exactly one entry.
    opener.Clear();
    g.TapIn("UIAnchorTopLeft", "ButtonHelp");
    g.game.RunSeconds(0.2);
    EXPECT_EQ(opener.Opened(), std::vector<std::string>{LinkSettings{}.helpVideo});
    EXPECT_FALSE(OutcomeGame::Shown(g.Manager().instructionSwipeObj));
}

TEST_F(ControlsTest, HolingFadesTheTopButtonsOutInAFifthOfASecond) {
    g.Boot();
    g.StartCourse(0, Prog("0"));
    GameManager& gm = g.Manager();
    // Goes through a pause and back first, so the fade starts from the state that resuming leaves.
    g.TapIn("UIAnchorTopLeft", "ButtonMenu");
    g.TapIn("PauseMenuPanel", "ButtonPlay");
    // Called directly, so the fade is measured without a finish or its panel.
    gm.HideUIs();
    EXPECT_FALSE(gm.canvasGroupUIAnchorTopLeft->interactable);
    EXPECT_FALSE(gm.canvasGroupUIAnchorTopLeft->blocksRaycasts);
    // Only the left group stops taking input; the right one fades along with it but stays
    // interactable.
    EXPECT_TRUE(gm.canvasGroupUIAnchorTopRight->interactable);
    EXPECT_LT(gm.canvasGroupUIAnchorTopLeft->alpha, 1.0f);  // the first step comes at once
    // Waits for exactly 0 in both groups, so a fade that stops just short of it would time out and
    // give -1.
    const double faded = g.SecondsUntil([&] {
        return gm.canvasGroupUIAnchorTopLeft->alpha == 0 && gm.canvasGroupUIAnchorTopRight->alpha == 0;
    });
    EXPECT_NEAR(faded, 0.2, 0.04);
    // The top-left buttons no longer react.
    const float before = g.game.engine.time.timeScale;
    // The button object is still in its place, only faded out, so the tap really lands where it
    // was.
    g.TapIn("UIAnchorTopLeft", "ButtonMenu");
    EXPECT_FLOAT_EQ(g.game.engine.time.timeScale, before);
    EXPECT_FALSE(OutcomeGame::Shown(g.Obj("PauseMenuPanel")));
}

TEST_F(ControlsTest, LeavingTheSceneWhilePausedNeverLeavesTheGameFrozen) {
    g.Boot();
    g.StartCourse(0, Prog("0"));
    g.TapIn("UIAnchorTopLeft", "ButtonMenu");
    ASSERT_FLOAT_EQ(g.game.engine.time.timeScale, 0.0f);
    g.TapIn("PauseMenuPanel", "ButtonHome");
    g.game.RunSeconds(0.2);
    ASSERT_EQ(g.SceneName(), "LevelManager");
    // The time scale belongs to the engine and not to the scene, so a 0 left by the pause would
    // carry over and freeze the menu.
    EXPECT_FLOAT_EQ(g.game.engine.time.timeScale, 1.0f);
}

}  // namespace
}  // namespace qarvel
