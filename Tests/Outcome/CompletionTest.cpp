// The end of a course: stars and the stored best, the next course opened, the panel with its timed
// star reveal, the endless count, the training run moving on, and the endless restart.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Tests/Outcome/OutcomeGame.h"

namespace qarvel {
namespace {

using outcometest::OutcomeGame;
using outcometest::Prog;

// Finishes courses and checks what gets stored, what opens next and what the panel shows at which
// moment. Apart from the plain rating check, tests call Boot first, then StartCourse or
// StartEndless to load the game scene with a chosen stored state. Hole then runs the completion
// step at once without playing shots, and running frames lets the timed fade and star reveal
// happen. The last test lets the ball fall into the cup instead. Progress is a string of 200
// characters, one per course: '-' is locked, '0' open, '1' to '3' the best stars. The static flags
// outlive a scene load, so loops reset the ones they check.
class CompletionTest : public ::testing::Test {
protected:
    OutcomeGame g;

    // Adds one for each star that is active together with all its parents, so stars lit under a
    // hidden panel count as none.
    int StarsShown() {
        int n = 0;
        for (qe::SceneObject* s : {g.Outcome().star1Obj, g.Outcome().star2Obj, g.Outcome().star3Obj}) {
            n += OutcomeGame::Shown(s);
        }
        return n;
    }
    // Returns 0 both when the whole best-result group is hidden and when the group shows without a
    // lit star.
    int BestStarsShown() {
        if (!OutcomeGame::Shown(g.Outcome().bestStarsObj)) {
            return 0;
        }
        int n = 0;
        for (qe::SceneObject* s :
             {g.Outcome().bestStar1Obj, g.Outcome().bestStar2Obj, g.Outcome().bestStar3Obj}) {
            n += OutcomeGame::Shown(s);
        }
        return n;
    }
};

TEST_F(CompletionTest, StarRatingFollowsTheStrokes) {
    // Pairs of strokes and stars. Three strokes or more still earn one star, and so does a count
    // of 0, which must not pass for a perfect round.
    const int expected[][2] = {{0, 1}, {1, 3}, {2, 2}, {3, 1}, {12, 1}};
    for (const auto& e : expected) {
        EXPECT_EQ(LevelOutcome::StarRateActualLevel(e[0]), e[1]) << e[0];
    }
}

TEST_F(CompletionTest, RepeatedFinishesKeepTheBestAndShowItWhenThisAttemptScoredLess) {
    struct Step {
        int strokes;
        char stored;
        int revealed;
        int bestShown;  // 0: no best-result group
        bool unlocked;
    };
    // The same course three times: first in 2, then in 3, then in 1 stroke.
    const Step steps[] = {{2, '2', 2, 0, true}, {3, '2', 1, 2, false}, {1, '3', 3, 0, false}};
    g.Boot();
    g.Prefs().SetString(PrefsKeys::LvlsPrefs, Prog("0"));
    for (const Step& s : steps) {
        SCOPED_TRACE(s.strokes);
        // Cleared for each attempt; the true set by the first finish would otherwise still be
        // there for the second.
        GlobalStaticVariables::tmpNextLevelUnlocked = false;
        // Feeds the stored string back in, so each attempt builds on the result of the one before.
        g.StartCourse(0, g.Progress());
        g.Hole(s.strokes);
        // Two strokes store '2'. Three strokes earn one star, so '2' stays and the best row shows
        // 2. One stroke beats it, stores '3' and needs no best row.
        EXPECT_EQ(g.ProgressAt(0), s.stored);
        EXPECT_EQ(g.ProgressAt(1), '0');
        EXPECT_EQ(GlobalStaticVariables::tmpNextLevelUnlocked, s.unlocked);
        // Past the third star, which comes about 2.85 s after the finish.
        g.game.RunSeconds(3.5);
        EXPECT_TRUE(OutcomeGame::Shown(g.Outcome().levelCompleteObj));
        EXPECT_EQ(StarsShown(), s.revealed);
        EXPECT_EQ(BestStarsShown(), s.bestShown);
        EXPECT_FALSE(OutcomeGame::Shown(g.Outcome().starEndlessModeObj));
    }
}

TEST_F(CompletionTest, ThePanelIsSolidAndCaptionsItsTwoStarRows) {
    // A finish below the best: both rows show.
    g.Boot();
    g.StartCourse(1, Prog("33"));
    // Three strokes earn one star against a stored three, which is what brings up the best row.
    g.Hole(3);
    g.game.RunSeconds(3.5);
    ASSERT_TRUE(OutcomeGame::Shown(g.Outcome().levelCompleteObj));
    ASSERT_EQ(BestStarsShown(), 3);
    for (const char* name : {"CaptionThisRound", "CaptionBest"}) {
        SCOPED_TRACE(name);
        qe::SceneObject* caption = OutcomeGame::Child(g.Outcome().levelCompleteObj, name);
        ASSERT_NE(caption, nullptr);
        EXPECT_TRUE(OutcomeGame::Shown(caption));
        EXPECT_FALSE(caption->GetComponent<qe::Text>()->text.empty());
    }
    // The card's empty margins are the card's own white: nothing of the course shows through.
    qe::SceneObject* card = OutcomeGame::Child(g.Outcome().levelCompleteObj, "CompleteCard");
    ASSERT_NE(card, nullptr);
    // The rectangle is in screen coordinates with y going up, while image rows count from the top.
    // The row is therefore height - 1 - y: in a 1080 high image, y = 0 is row 1079.
    const qe::Rect r = card->GetComponent<qe::RectTransform>()->ScreenRect();
    const qe::Image shot = g.game.backend.Capture();
    // Samples 5% in from the left and right edges at three heights, clear of the stars and
    // captions in the middle.
    for (float fx : {0.05f, 0.95f})
        for (float fy : {0.3f, 0.5f, 0.7f}) {
            SCOPED_TRACE(testing::Message() << fx << ", " << fy);
            const int x = static_cast<int>(r.x + r.width * fx);
            const int y = shot.height - 1 - static_cast<int>(r.y + r.height * fy);
            const std::uint8_t* p = shot.At(x, y);
            EXPECT_EQ(p[0], 255);
            EXPECT_EQ(p[1], 255);
            EXPECT_EQ(p[2], 255);
        }
}

TEST_F(CompletionTest, TheNextCourseOpensOnlyWhenLocked) {
    struct Case {
        int pos;
        std::string before;
        std::string after;
        bool unlocked;
    };
    std::string pack1Done(200, '-');
    // The first pack with 99 courses at three stars and its last one, index 99, just open; the
    // whole second pack is locked.
    pack1Done.replace(0, 100, std::string(99, '3') + "0");
    std::string allDone(199, '2');
    allDone += '0';
    std::string expectedPack1 = pack1Done;
    expectedPack1[99] = '3';
    expectedPack1[100] = '0';
    std::string expectedAll = allDone;
    expectedAll[199] = '3';
    // Each course is finished in one stroke, so its own character becomes '3'. At index 4 of
    // "00000" that gives "00003", and the locked index 5 turns from '-' to '0'. Index 199 has no
    // successor, so nothing may be written past the end of the string.
    const Case cases[] = {
        {0, Prog("03"), Prog("33"), false},        // a starred successor stays as it is
        {4, Prog("00000"), Prog("000030"), true},  // a locked one opens
        {99, pack1Done, expectedPack1, true},      // across the pack boundary
        {199, allDone, expectedAll, false},        // the last course opens nothing
    };
    g.Boot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pos);
        GlobalStaticVariables::tmpNextLevelUnlocked = false;
        g.StartCourse(c.pos, c.before);
        g.Hole(1);
        EXPECT_EQ(g.Progress(), c.after);
        EXPECT_EQ(GlobalStaticVariables::tmpNextLevelUnlocked, c.unlocked);
    }
}

TEST_F(CompletionTest, ADamagedStoredStringIsRepairedAndStillRecordsTheFinish) {
    g.Boot();
    // Too short and with a stray character: the stars stored so far must survive.
    g.StartCourse(2, "31x");
    // The stray character at index 2 holds no usable result, so the two stars of this finish are
    // simply recorded there.
    g.Hole(2);
    // "31" survives, index 2 takes '2', index 3 opens as '0', and the rest is filled up with
    // locked courses to the full 200.
    EXPECT_EQ(g.Progress(), Prog("3120"));
    g.game.RunSeconds(3.5);
    EXPECT_EQ(StarsShown(), 2);
}

TEST_F(CompletionTest, ThePanelFadesInAfterAPauseAndRevealsStarsWithRisingPitch) {
    g.Boot();
    g.StartCourse(0, Prog("0"));
    qe::CanvasGroup* panel = g.Outcome().canvasGroupLevelCompleted;
    // Taken before Hole, which runs no frames itself, so the times below count from the moment of
    // the finish.
    const double holed = g.Now();
    g.Hole(1);

    // Stops just short of the 1.2 s pause, when nothing of the panel may be visible or usable yet.
    g.game.RunSeconds(1.15);
    EXPECT_FALSE(OutcomeGame::Shown(g.Outcome().levelCompleteObj));
    EXPECT_FALSE(panel->interactable);
    // The fade starts at 1.2 s and lasts about 0.2 s.
    const double usable = g.SecondsUntil([&] { return panel->interactable; });
    EXPECT_NEAR(g.Now() - holed, 1.4, 0.06);
    // SecondsUntil gives -1 when it runs out of frames, so a positive value means the panel really
    // became usable during the wait.
    EXPECT_GT(usable, 0);
    EXPECT_FLOAT_EQ(panel->alpha, 1.0f);

    // Stars at about 1.95, 2.4 and 2.85 s, each with a brighter chime.
    qe::SceneObject* stars[] = {g.Outcome().star1Obj, g.Outcome().star2Obj, g.Outcome().star3Obj};
    const double expectedAt[] = {1.95, 2.4, 2.85};
    // Each wait begins where the last one ended, but the times are compared with the finish, so
    // small delays do not add up unnoticed.
    for (int k = 0; k < 3; ++k) {
        ASSERT_GT(g.SecondsUntil([&] { return OutcomeGame::Shown(stars[k]); }), 0) << k;
        EXPECT_NEAR(g.Now() - holed, expectedAt[k], 0.06) << k;
    }
    const auto chimes = g.Played("collect");
    ASSERT_EQ(chimes.size(), 3u);
    // The pitch climbs by an eighth per star: 1.0, 1.125, 1.25.
    for (int k = 0; k < 3; ++k) {
        EXPECT_FLOAT_EQ(chimes[static_cast<size_t>(k)].pitch, 1.0f + 0.125f * k);
    }
}

TEST_F(CompletionTest, EndlessFinishCountsUpShowsBeforeAndAfterAndFlushes) {
    struct Case {
        int stored;
        int before;
        int after;
    };
    // An ordinary count goes up by one, the largest count, 99999999, wraps to 0, and a negative
    // stored value is treated as 0 and so becomes 1.
    const Case cases[] = {{7, 7, 8}, {99999999, 99999999, 0}, {-5, 0, 1}};
    g.Boot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        g.StartEndless(c.stored);
        const std::string progress = g.Progress();
        g.Hole(4);
        // The panel has begun to show but the star has not. The text still gives the old count
        // although the store already holds the new one.
        g.game.RunSeconds(1.25);
        qe::Text* counter = g.Outcome().starsEndlessCounterText;
        EXPECT_EQ(counter->text, std::to_string(c.before));
        EXPECT_EQ(g.Prefs().GetInt(PrefsKeys::StarsEndlessCounter), c.after);
        // Reads the file through a separate store, so the value is found only if the finish
        // flushed it.
        EXPECT_EQ(g.OnDisk(PrefsKeys::StarsEndlessCounter), std::to_string(c.after));
        EXPECT_TRUE(OutcomeGame::Shown(g.Outcome().starEndlessModeObj));
        EXPECT_FALSE(OutcomeGame::Shown(g.Outcome().starsNormalModeObj));
        // Now about 2.25 s after the finish: the star is out and the text has moved to the new
        // count.
        g.game.RunSeconds(1.0);
        EXPECT_TRUE(OutcomeGame::Shown(g.Outcome().starEndless1Obj));
        EXPECT_EQ(counter->text, std::to_string(c.after));
        ASSERT_FALSE(g.Played("collect").empty());
        // Played covers the whole run, so the last record is the one that belongs to this case.
        EXPECT_FLOAT_EQ(g.Played("collect").back().pitch, 1.0f);
        EXPECT_EQ(g.Progress(), progress);  // endless courses leave the progress alone
    }
}

TEST_F(CompletionTest, TheTrainingRunApplaudsAndMovesOnWithoutAPanel) {
    struct Case {
        int pos;
        const char* next;
        const char* trainingOnDisk;
    };
    // Index 3 ends the training: it leads to the menu and clears the stored flag, while the
    // earlier courses lead to the next course and keep it.
    const Case cases[] = {{0, "MainScene", "true"}, {2, "MainScene", "true"}, {3, "LevelManager", "false"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pos);
        OutcomeGame run;
        run.Boot();
        run.Prefs().SetString(PrefsKeys::LevelsTraining, "true");
        // Puts "true" in the file first. Finding "false" there after the last course then shows
        // that the game wrote and flushed the change itself.
        run.Prefs().Save();
        run.StartCourse(c.pos, Prog("0000"), true);
        const long long loads = run.Loads();
        // A baseline, so that only the applause caused by this finish is counted.
        const size_t claps = run.Played("clap").size();
        const double holed = run.Now();
        run.Hole(3);
        run.game.RunFrames(1);
        EXPECT_EQ(run.Played("clap").size(), claps + 1);  // at once, on the ball
        // Three strokes earn one star, and it is stored right away, well before the scene changes.
        EXPECT_EQ(run.ProgressAt(c.pos), '1');

        ASSERT_GT(run.SecondsUntil([&] { return run.Loads() > loads; }, 600), 0);
        EXPECT_NEAR(run.Now() - holed, 4.1, 0.06);
        EXPECT_EQ(run.SceneName(), c.next);
        EXPECT_EQ(GlobalStaticVariables::tmpLastLevelPosition, c.pos + 1);
        EXPECT_EQ(run.OnDisk(PrefsKeys::LevelsTraining), c.trainingOnDisk);
    }
}

TEST_F(CompletionTest, TheTrainingRunShowsNoPanel) {
    g.Boot();
    g.StartCourse(1, Prog("20"), true);
    g.Prefs().SetString(PrefsKeys::LevelsTraining, "true");
    g.Hole(1);
    // Just before the move to the next course at about 4.1 s, and long after the 1.4 s at which a
    // normal panel would be up.
    g.game.RunSeconds(3.9);
    EXPECT_FALSE(OutcomeGame::Shown(g.Outcome().levelCompleteObj));
    EXPECT_TRUE(g.Played("collect").empty());
}

TEST_F(CompletionTest, EndlessRestartPutsTheSameCourseBackAndCountsTheNextFinish) {
    g.Boot();
    g.StartEndless(3);
    // The load count is what tells a reset in place from a reloaded scene.
    const long long loads = g.Loads();
    g.Ball().transform().SetPosition({2, 3, 0});  // anywhere but the tee
    g.Hole(2);
    g.game.RunSeconds(3);
    ASSERT_TRUE(g.Outcome().canvasGroupLevelCompleted->interactable);

    g.TapIn("LevelCompletePanel", "ButtonRestart");
    g.game.RunFrames(2);
    BallController& ball = g.Ball();
    LevelOutcome& outcome = g.Outcome();
    EXPECT_EQ(g.Loads(), loads);  // no reload: a reload would build another random course
    EXPECT_FALSE(OutcomeGame::Shown(outcome.levelCompleteObj));
    EXPECT_FLOAT_EQ(outcome.canvasGroupLevelCompleted->alpha, 0.0f);
    EXPECT_FALSE(outcome.canvasGroupLevelCompleted->interactable);
    EXPECT_FALSE(OutcomeGame::Shown(outcome.starEndless1Obj));
    // Hole sets this flag to false and ballInTheHoleStopped to true, so the opposite pair means a
    // ball in play again.
    EXPECT_TRUE(ball.ballInTheHole);
    EXPECT_FALSE(ball.ballInTheHoleStopped);
    EXPECT_EQ(ball.strokeCounter, 0);
    const qe::Vector3 tee = ball.golfBallPivotPoint->transform().Position();
    EXPECT_NEAR(ball.transform().Position().x, tee.x, 1e-3);
    // The ball rests above the pivot, not on it; the wider tolerance allows for the frames it has
    // had to settle.
    EXPECT_NEAR(ball.transform().Position().y, tee.y + BallController::kRestHeightAboveTee, 0.02);
    // Aiming has to be possible again at once, with the time scale and the top buttons back to
    // normal, since no new scene sets them up.
    EXPECT_FALSE(g.Arrow().lockTouch);
    EXPECT_TRUE(g.Arrow().arrowActive);
    EXPECT_FLOAT_EQ(g.game.engine.time.timeScale, 1.0f);
    EXPECT_TRUE(g.Manager().canvasGroupUIAnchorTopLeft->interactable);
    EXPECT_FLOAT_EQ(g.Manager().canvasGroupUIAnchorTopLeft->alpha, 1.0f);
    EXPECT_FLOAT_EQ(g.Manager().canvasGroupUIAnchorTopRight->alpha, 1.0f);
    EXPECT_TRUE(OutcomeGame::Shown(g.Manager().buttonMenuObj));

    g.Hole(1);
    g.game.RunSeconds(2);
    // The run began at 3, the first finish made it 4 and this one makes it 5, so the completion
    // step works again after a reset in place.
    EXPECT_EQ(g.Prefs().GetInt(PrefsKeys::StarsEndlessCounter), 5);
    EXPECT_TRUE(OutcomeGame::Shown(outcome.starEndless1Obj));
}

TEST_F(CompletionTest, AnEndlessRestartDuringTheRevealStopsIt) {
    g.Boot();
    g.StartEndless(0);
    g.Hole(1);
    g.game.RunSeconds(1.5);  // panel up, star not yet revealed
    g.Manager().ButtonRestart();
    // Brings the total to 3 s after the finish, well past the star's usual time of about 1.95 s. A
    // reveal still running would have shown it by now.
    g.game.RunSeconds(1.5);
    EXPECT_FALSE(OutcomeGame::Shown(g.Outcome().starEndless1Obj));
    EXPECT_FALSE(OutcomeGame::Shown(g.Outcome().levelCompleteObj));
    // The finish had started to fade the top buttons; the restart has to end that fade as well and
    // bring them back.
    EXPECT_FLOAT_EQ(g.Manager().canvasGroupUIAnchorTopLeft->alpha, 1.0f);
    EXPECT_EQ(g.Prefs().GetInt(PrefsKeys::StarsEndlessCounter), 1);  // counted before the panel showed
}

TEST_F(CompletionTest, ABallDroppedIntoTheCupEndsTheCourseThroughTheRealHoleCheck) {
    g.Boot();
    g.StartCourse(0, Prog("0"));
    BallController& ball = g.Ball();
    LevelOutcome& outcome = g.Outcome();
    // No shot is played here, so the count is set by hand; one stroke is what earns the three
    // stars expected below.
    ball.strokeCounter = 1;
    const qe::Vector3 cup = g.Obj("BallInTheHoleChecker")->transform().Position();
    // Just above the cup, so that gravity and the hole check do the rest.
    ball.transform().SetPosition({cup.x, cup.y + 0.2f, 0});
    ASSERT_TRUE(g.game.RunUntil([&] { return outcome.completionCalls > 0; }, 600));
    EXPECT_EQ(outcome.completionCalls, 1);
    EXPECT_EQ(g.ProgressAt(0), '3');
    EXPECT_EQ(g.ProgressAt(1), '0');
    // Shows that the real check also hides the top buttons, as Hole does by hand.
    EXPECT_FALSE(g.Manager().canvasGroupUIAnchorTopLeft->interactable);
    // Counted from the completion itself, so the third star at about 2.85 s is just included.
    g.game.RunSeconds(3);
    EXPECT_EQ(outcome.completionCalls, 1);  // a course ends once
    EXPECT_TRUE(OutcomeGame::Shown(outcome.star3Obj));
}

}  // namespace
}  // namespace qarvel
