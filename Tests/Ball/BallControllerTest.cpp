// The ball: rest and hole detection on a real physics world, the reset, the sounds and the marker.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>

#include "Assets/Scripts/ScriptsGlobal/GlobalStaticVariables.h"
#include "Assets/Scripts/ScriptsMain/ArrowController.h"
#include "Assets/Scripts/ScriptsMain/BallController.h"
#include "Assets/Scripts/ScriptsMain/LevelOutcome.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/MeshRenderer.h"
#include "Tests/Ball/BallTestScene.h"

namespace qarvel::test {
namespace {

// On level ground the surface lies at y 0, so a ball placed at this height touches it without
// falling or overlapping.
constexpr float kRest = BallController::kRestHeightAboveTee;

class BallControllerTest : public ::testing::Test {
protected:
};

TEST_F(BallControllerTest, ARollingBallComesToADeadStopAndFreesTheAim) {
    BallScene s;
    s.game().RunFrames(5);
    s.PutBall({-7, kRest}, {2.5f, 0});
    // PutBall bypasses BallShoot, so the test sets the lock by hand and then waits for the
    // controller to clear it.
    s.aim().lockTouch = true;
    s.game().RunFrames(2);
    // Still locked after two frames of rolling: the release has to come from the ball stopping,
    // not from the first check that runs.
    EXPECT_TRUE(s.aim().lockTouch);
    ASSERT_TRUE(s.game().RunUntil([&] { return !s.aim().lockTouch; }, 60 * 10));
    // The comparison is exact, so a leftover creep too small to see would still fail here.
    EXPECT_EQ(s.body().velocity(), qe::Vector2{});
    EXPECT_EQ(s.body().angularVelocity(), 0);
    // It stays put: no creeping, no jitter.
    const qe::Vector3 at = s.parts().ball->transform().Position();
    s.game().RunSeconds(3);
    const qe::Vector3 later = s.parts().ball->transform().Position();
    EXPECT_NEAR(later.x, at.x, 1e-4f);
    EXPECT_NEAR(later.y, at.y, 1e-4f);
    EXPECT_FALSE(s.aim().lockTouch);
}

TEST_F(BallControllerTest, GentleSlopesHoldADeadBallAndSteepOnesRollItDown) {
    struct Case {
        float slope;
        bool stays;
    };
    // The pairs 6 and 9 degrees bracket the slope at which a resting ball starts to roll; the
    // outer two lie well to either side.
    for (Case c : {Case{2, true}, Case{6, true}, Case{9, false}, Case{15, false}}) {
        SCOPED_TRACE(c.slope);
        BallCourse course{.slopeDegrees = c.slope};
        BallScene s(course);
        s.game().RunFrames(5);
        const float x = -4;
        // A ball on an incline touches it along the normal, so its centre is the rest height
        // divided by the cosine above the ground point below it. At 15 degrees that is about 1.035
        // times kRest; plain kRest would push the ball into the slope.
        s.PutBall({x, course.GroundY(x) + kRest / std::cos(c.slope * 0.017453292f)});
        s.aim().lockTouch = true;
        s.game().RunSeconds(1);
        if (c.stays) {
            EXPECT_FALSE(s.aim().lockTouch);
            // The reference is read after the first second, so settling by up to 0.01 is allowed,
            // while the ten seconds that follow may move the ball by no more than 0.0001.
            const qe::Vector3 at = s.parts().ball->transform().Position();
            EXPECT_NEAR(at.x, x, 0.01f);
            s.game().RunSeconds(10);
            EXPECT_EQ(s.body().velocity(), qe::Vector2{});
            EXPECT_NEAR(s.parts().ball->transform().Position().x, at.x, 1e-4f);
            EXPECT_NEAR(s.parts().ball->transform().Position().y, at.y, 1e-4f);
        } else {
            s.game().RunSeconds(1);
            // The ground falls towards x = 0, so from -4 downhill means growing x.
            EXPECT_GT(s.parts().ball->transform().Position().x, x + 0.5f);
        }
    }
}

TEST_F(BallControllerTest, ABallRollingOverTheHoleTooFastDoesNotFinish) {
    BallScene s({.holeX = -5});
    s.game().RunFrames(5);
    s.PutBall({-6, kRest}, {5, 0});
    // Over the checker and beyond it, till it rests.
    ASSERT_TRUE(s.game().RunUntil([&] { return s.parts().ball->transform().Position().x > -4.5f; }, 120));
    ASSERT_TRUE(s.game().RunUntil([&] { return s.body().velocity() == qe::Vector2{}; }, 60 * 15));
    EXPECT_EQ(s.outcome().completionCalls, 0);
    // The flag reads opposite to its name: it is true here, where the ball has not finished, and
    // false in the next test once it has.
    EXPECT_TRUE(s.ball().ballInTheHole);
    EXPECT_TRUE(s.aim().arrowActive);
}

TEST_F(BallControllerTest, ABallAtRestInTheHoleFinishesOnceAndKeepsTheAimOff) {
    BallScene s({.holeX = 2});
    s.game().RunFrames(5);
    s.PutBall({2, kRest});
    // The ball is put down in the hole without speed, so the completion must come within a few
    // steps and needs no roll into the trigger.
    ASSERT_TRUE(s.game().RunUntil([&] { return s.outcome().completionCalls > 0; }, 30));
    EXPECT_FALSE(s.ball().ballInTheHole);
    EXPECT_TRUE(s.ball().ballInTheHoleStopped);
    EXPECT_FALSE(s.aim().arrowActive);
    EXPECT_TRUE(s.aim().lockTouch);
    // With the aim off, the arrow body must also have been switched to the alpha material, not
    // just flagged inactive.
    EXPECT_EQ(s.parts().arrowBody->GetComponent<qe::MeshRenderer>()->material, s.aim().arrowBodyAlpha);
    EXPECT_FLOAT_EQ(s.ball().m_audioSourceComponent->volume, 0.9f);
    // Many more steps in the hole, at rest: nothing fires again and the rest check frees nothing.
    s.game().RunSeconds(2);
    EXPECT_EQ(s.outcome().completionCalls, 1);
    EXPECT_TRUE(s.aim().lockTouch);
    EXPECT_FALSE(s.aim().arrowActive);
}

TEST_F(BallControllerTest, LeavingThePlayingAreaSendsTheBallBackToTheTeeWithTheStrokesCleared) {
    BallScene s({.teeX = -6, .borderX = 12});
    s.game().RunFrames(5);
    // A count other than 0 makes the reset visible: the wait below uses its return to 0 as the
    // signal.
    s.ball().strokeCounter = 3;
    // The border box is 3 wide around x = 12, so it starts at 10.5 and the ball is placed already
    // inside it.
    s.PutBall({11.5f, 2}, {4, 1});
    ASSERT_TRUE(s.game().RunUntil([&] { return s.ball().strokeCounter == 0; }, 30));
    // Checked in the frame of the reset.
    const qe::Vector3 at = s.parts().ball->transform().Position();
    EXPECT_FLOAT_EQ(at.x, -6);
    EXPECT_FLOAT_EQ(at.y, kRest);
    EXPECT_EQ(s.body().velocity(), qe::Vector2{});
    EXPECT_EQ(s.parts().ball->transform().Rotation(), qe::Quaternion::Identity());
    EXPECT_EQ(s.Plays("firstStrokePos"), 1);
    EXPECT_FLOAT_EQ(s.LastVolume("firstStrokePos"), 0.7f);
    EXPECT_EQ(s.ball().m_audioSourceComponent->priority, 0);
    // It rests there and the next shot is stroke 1.
    s.game().RunSeconds(1);
    EXPECT_NEAR(s.parts().ball->transform().Position().y, kRest, 1e-3f);
    // The counter was cleared by the reset, so this shot takes it from 0 to 1; without the
    // clearing it would read 4.
    s.ball().BallShoot({0.5f, 0.5f});
    EXPECT_EQ(s.ball().strokeCounter, 1);
}

// A drop from above the checker trigger's reach: the ground's trigger must be told of the landing
// before the ball's start of contact is, however fast the ball comes down.
TEST_F(BallControllerTest, EveryDropHeightGivesOneThudOnItsFirstLanding) {
    for (float h : {0.4f, 0.6f, 1.0f, 1.7f, 2.5f, 3.3f, 4.0f, 6.0f}) {
        SCOPED_TRACE(h);
        BallScene s({.flatSegment = 0.5f});
        s.game().RunFrames(5);
        // Drops whatever was played while the scene started, so the count belongs to this drop
        // alone.
        s.engine().audio().ClearPlayed();
        s.PutBall({-5, kRest + h});
        // Until the first landing is over and the ball bounces up again.
        ASSERT_TRUE(s.game().RunUntil([&] { return s.body().velocity().y > 0; }, 300));
        // Zero would mean the landing was missed, two that one landing was reported twice.
        EXPECT_EQ(s.Plays("ballHit"), 1);
    }
}

TEST_F(BallControllerTest, TheLandingSoundPlaysOnceAndNotForEverySegmentRolledOver) {
    BallScene s({.flatSegment = 0.5f});
    s.game().RunFrames(5);
    s.engine().audio().ClearPlayed();
    // A drop of about half a unit: one thud whose volume follows the speed.
    s.PutBall({-5, 0.6f});
    ASSERT_TRUE(s.game().RunUntil([&] { return s.Plays("ballHit") > 0; }, 120));
    const float v = s.LastVolume("ballHit");
    // ImpactVolume reaches 1 only at speed 8, so a short drop has to be audible yet below full
    // volume.
    EXPECT_GT(v, 0);
    EXPECT_LT(v, 1);
    EXPECT_TRUE(s.ball().stay);
    s.game().RunSeconds(2);
    s.engine().audio().ClearPlayed();
    // Rolling along fifty segments of ground makes no sound at all.
    s.PutBall({-12, kRest}, {4, 0});
    s.game().RunSeconds(3);
    // Proves that the ball really rolled more than two units, over several half-unit joints; a
    // ball standing still would be silent too.
    EXPECT_GT(s.parts().ball->transform().Position().x, -10);
    EXPECT_EQ(s.Plays("ballHit"), 0);
}

TEST_F(BallControllerTest, TheContactMarkerIsOnWhileTouchingAndArmed) {
    BallScene s;
    s.game().RunFrames(5);
    EXPECT_TRUE(s.parts().pCollider->ActiveSelf());
    // A finger lifted hides it for the frame.
    s.game().PressWorld({3, 2});
    s.game().RunFrames(1);
    s.game().ReleaseWorld({3, 2});
    s.game().RunFrames(1);
    EXPECT_FALSE(s.parts().pCollider->ActiveSelf());
    EXPECT_TRUE(s.game().RunUntil([&] { return s.parts().pCollider->ActiveSelf(); }, 5));
    // In the air it goes.
    s.ball().BallShoot({0, 3});
    EXPECT_TRUE(s.game().RunUntil([&] { return !s.parts().pCollider->ActiveSelf(); }, 10));
}

TEST_F(BallControllerTest, TheIndicatorFollowsABallAboveTheScreen) {
    BallScene s;
    // Without gravity the ball stays exactly where PutBall leaves it, even in mid-air.
    s.body().SetGravityScale(0);
    s.game().RunFrames(2);
    const qe::Camera& cam = *s.camera;
    // Screen y grows upwards, so 1080 is the top edge. The view is about 9.39 units high around y
    // 0.8, which puts the edge near y 5.5.
    const float top = cam.ScreenToWorldPoint({1920, 1080, 0}).y;
    s.PutBall({2.5f, top + 3});
    s.game().RunFrames(1);
    qe::SceneObject* marker = s.parts().indicator;
    qe::SceneObject* square = s.parts().indicatorSquare;
    EXPECT_TRUE(marker->ActiveSelf());
    EXPECT_TRUE(square->ActiveSelf());
    EXPECT_NEAR(marker->transform().localScale.x, 1.5f, 1e-4f);
    EXPECT_FLOAT_EQ(marker->transform().Position().x, 2.5f);
    EXPECT_FLOAT_EQ(square->transform().Position().x, 2.5f);

    // Back inside the view, both parts must vanish within one frame and the scale must return to
    // 0.
    s.PutBall({-1, 1});
    s.game().RunFrames(1);
    EXPECT_FALSE(marker->ActiveSelf());
    EXPECT_FALSE(square->ActiveSelf());
    EXPECT_EQ(marker->transform().localScale.x, 0);
}

TEST_F(BallControllerTest, TheDrawnMarkerStaysReadableAtEveryHeightAboveTheScreen) {
    // Red pixels of the drawn chevron in the top rows: never a needle, never without bound.
    BallScene s;
    s.body().SetGravityScale(0);
    s.game().RunFrames(2);
    const qe::Camera& cam = *s.camera;
    const float top = cam.ScreenToWorldPoint({1920, 1080, 0}).y;
    // The view is 16.7 units wide, which gives about 115 pixels per unit.
    const float pixelsPerUnit = 1920 / 16.7f;
    for (float above : {0.02f, 0.3f, 1.0f, 2.0f, 6.0f, 30.0f}) {
        SCOPED_TRACE(above);
        s.PutBall({2.5f, top + above});
        s.game().RunFrames(1);
        ASSERT_TRUE(s.parts().indicator->ActiveSelf());
        const qe::Image shot = s.game().backend.Capture();
        // The bounds start inverted. If no red pixel is found, x1 stays below x0 and the assertion
        // after the scan stops the test before a size is computed.
        int x0 = shot.width, x1 = -1, y0 = shot.height, y1 = -1;
        // The top eighth is 135 of 1080 rows, enough for a marker centred about 27 rows below the
        // top edge, and it leaves out most of the scene.
        for (int y = 0; y < shot.height / 8; ++y)
            for (int x = 0; x < shot.width; ++x) {
                const std::uint8_t* p = shot.At(x, y);
                if (p[0] < 180 || p[1] > 100 || p[2] > 100) continue;
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        ASSERT_GE(x1, x0);
        const float width = static_cast<float>(x1 - x0 + 1), height = static_cast<float>(y1 - y0 + 1);
        EXPECT_GE(width, 0.3f * pixelsPerUnit);  // about 35 px at 1920 wide
        EXPECT_LE(width, 0.8f * pixelsPerUnit);
        EXPECT_GE(height, 0.2f * pixelsPerUnit);
        // It stands over the ball.
        EXPECT_NEAR((x0 + x1 + 1) * 0.5f, s.game().WorldToScreen({2.5f, 0}).x, 2.0f);
    }
}

TEST_F(BallControllerTest, TheIndicatorSitsOnPixelRow39Of40) {
    struct Case {
        int width, height, row;
    };
    // The row is height * 39 / 40 in whole numbers: 1080 gives 1053 and 1920 gives 1872. The
    // height 1081 gives 1053.975, so it pins that the fraction is cut off, not rounded up.
    for (Case c : {Case{1920, 1080, 1053}, Case{1080, 1920, 1872}, Case{2400, 1081, 1053}}) {
        SCOPED_TRACE(c.height);
        BallScene s({}, c.width, c.height);
        const float y = s.camera->ScreenToWorldPoint({0, static_cast<float>(c.row), 0}).y;
        // No frames are run first: the height must already be right once the scene is loaded,
        // while the marker is still hidden.
        EXPECT_FLOAT_EQ(s.parts().indicator->transform().Position().y, y);
        EXPECT_FLOAT_EQ(s.parts().indicatorSquare->transform().Position().y, y);
        EXPECT_FALSE(s.parts().indicator->ActiveSelf());
    }
}

}  // namespace
}  // namespace qarvel::test
