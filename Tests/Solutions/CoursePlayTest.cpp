// The course player behind the solver and the replay: a stored shot is the drag a player makes (the
// label reads its strength, the ball gets the matching force), each shot's end is told apart, and the
// same shots always end the same way.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "Assets/Scripts/ScriptsMain/ArrowController.h"
#include "Assets/Scripts/ScriptsMain/BallController.h"
#include "Driver/CoursePlay/CoursePlay.h"
#include "Driver/GameDriver.h"
#include "Engine/UI/Text.h"

namespace qarvel {
namespace {

constexpr float kRest = BallController::kRestHeightAboveTee;

TEST(CoursePlay, StrengthLabelsMapToTheAimsForceRange) {
    struct Case {
        int strength;
        float length, force;
    };
    for (Case c : {Case{1, 1.025f, 0.65664f}, Case{40, 2.0f, 2.5f}, Case{100, 3.5f, 7.65625f}}) {
        SCOPED_TRACE(c.strength);
        EXPECT_FLOAT_EQ(ArrowLengthFor(c.strength), c.length);
        EXPECT_NEAR(ForceSizeFor(c.strength), c.force, 1e-5f);
    }
    // The weakest label still lies outside the dead zone, so it always fires.
    EXPECT_GT(ArrowLengthFor(kMinStrength), 1.0f);
}

TEST(CoursePlay, AStoredShotIsTheDragThatShowsItsStrengthAndGivesItsForce) {
    for (Shot shot : {Shot{1, 0}, Shot{40, 90}, Shot{63, 137}, Shot{100, 225}, Shot{77, 359}}) {
        SCOPED_TRACE(testing::Message() << shot.strength << "@" << shot.angle);
        CoursePlay play(0);
        auto* arrow = play.Game().Find<ArrowController>();
        ASSERT_NE(arrow, nullptr);
        ASSERT_TRUE(play.Pull(shot));
        ASSERT_NE(arrow->canvasTxtForceText, nullptr);
        EXPECT_EQ(arrow->canvasTxtForceText->text, std::to_string(shot.strength));
        play.Release();
        const qe::Vector2 force = arrow->getForce.xy();
        EXPECT_NEAR(force.Magnitude(), ForceSizeFor(shot.strength), 2e-4f);
        float degrees = std::atan2(force.y, force.x) * 180.0f / std::numbers::pi_v<float>;
        if (degrees < -0.5f) degrees += 360;
        EXPECT_NEAR(degrees, static_cast<float>(shot.angle), 0.05f);
    }
}

TEST(CoursePlay, TellsARestFromAResetAndWaitsForTheAimBetweenShots) {
    CoursePlay play(0);
    const qe::Vector2 tee = play.Tee();
    EXPECT_EQ(play.Ball(), (qe::Vector2{tee.x, tee.y + kRest}));

    // A nudge along the flat tee: the ball rests a little further on and the aim is free.
    ShotOutcome nudge = play.Play({1, 0});
    EXPECT_EQ(nudge.end, ShotEnd::Rested);
    EXPECT_GT(nudge.ball.x, tee.x);
    EXPECT_LT(nudge.ball.x, tee.x + 1.5f);
    EXPECT_EQ(play.Strokes(), 1);
    auto* arrow = play.Game().Find<ArrowController>();
    EXPECT_FALSE(arrow->lockTouch);

    // A full shot backwards leaves the screen: back on the tee with the count at 0.
    ShotOutcome away = play.Play({100, 135});
    EXPECT_EQ(away.end, ShotEnd::Reset);
    EXPECT_EQ(play.Strokes(), 0);
    EXPECT_NEAR(away.ball.x, tee.x, 1e-5f);
    EXPECT_NEAR(away.ball.y, tee.y + kRest, 1e-5f);
    EXPECT_FALSE(play.Holed());

    // And the next shot is fired again once the ball has settled on the tee.
    EXPECT_EQ(play.Play({1, 0}).end, ShotEnd::Rested);
    EXPECT_EQ(play.Strokes(), 1);
}

TEST(CoursePlay, TheSameShotsEndTheSameWayWhateverRanBefore) {
    const std::vector<Shot> shots = {{60, 30}, {45, 20}, {30, 160}};
    const SequenceResult first = PlaySequence(5, shots);
    // Another course in between must leave nothing behind that changes the next run.
    PlaySequence(120, std::vector<Shot>{{90, 60}, {50, 0}});
    const SequenceResult again = PlaySequence(5, shots);
    EXPECT_EQ(first.shotsPlayed, again.shotsPlayed);
    EXPECT_EQ(first.last.end, again.last.end);
    EXPECT_EQ(first.last.ball, again.last.ball);  // to the last bit
    EXPECT_EQ(first.last.frames, again.last.frames);
}

TEST(CoursePlay, ASlipMovesWhereTheFingerLetsGo) {
    // Course 1 is holed by a level roll of 70; the same drag let go 40 pixels short is weaker.
    CoursePlay exact(0), slipped(0);
    auto* arrow = exact.Game().Find<ArrowController>();
    auto* slippedArrow = slipped.Game().Find<ArrowController>();
    ASSERT_TRUE(arrow && slippedArrow);
    EXPECT_EQ(exact.Play({70, 0}, {0, 0}).end, ShotEnd::Holed);
    EXPECT_NE(slipped.Play({70, 0}, {40, 0}).end, ShotEnd::Holed);
    EXPECT_LT(slippedArrow->getForce.x, arrow->getForce.x);
}

TEST(CoursePlay, PlaysAGroundGivenAsAnOutline) {
    // Course 1 given as a bare outline plays like course 1.
    CourseGround ground;
    ground.outline = {{-15, -7},   {-15, 0},        {-14, 0},   {-7, 0},    {-0.17f, 0}, {-0.17f, -0.35f},
                      {0, -0.44f}, {0.17f, -0.35f}, {0.17f, 0}, {0.23f, 0}, {1, 0},      {5, 1},
                      {10, 1},     {14, 0},         {15, 0},    {15, -7}};
    ground.tee = {-7, 0};
    ground.cup = {0, -0.44f};
    ground.flag = {0.23f, 0};
    CoursePlay play(ground);
    EXPECT_EQ(play.Tee(), ground.tee);
    EXPECT_EQ(play.Cup(), ground.cup);
    EXPECT_EQ(play.Ball(), (qe::Vector2{-7, kRest}));
    EXPECT_EQ(PlaySequence(play, std::vector<Shot>{{70, 0}}).holed, true);

    // Raised by two units as a whole, the same roll holes it: what is played is the outline given.
    for (qe::Vector2& p : ground.outline)
        if (p.y > -7) p.y += 2;
    ground.tee.y += 2, ground.cup.y += 2, ground.flag.y += 2;
    CoursePlay raised(ground);
    EXPECT_EQ(raised.Ball(), (qe::Vector2{-7, 2 + kRest}));
    EXPECT_TRUE(PlaySequence(raised, std::vector<Shot>{{70, 0}}).holed);
}

}  // namespace
}  // namespace qarvel
