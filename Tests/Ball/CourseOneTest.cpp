// Course 1 in the game scene, played as a player would: one real drag and release holes it.
#include <gtest/gtest.h>

#include "Assets/Scenes/GameScenes.h"
#include "Assets/Scripts/ScriptsGlobal/GlobalStaticVariables.h"
#include "Assets/Scripts/ScriptsGlobal/SceneNames.h"
#include "Assets/Scripts/ScriptsMain/ArrowController.h"
#include "Assets/Scripts/ScriptsMain/BallController.h"
#include "Assets/Scripts/ScriptsMain/LevelOutcome.h"
#include "Assets/Scripts/ScriptsMain/PlatformController.h"
#include "Driver/GameDriver.h"
#include "Engine/Render/Camera.h"

namespace qarvel {
namespace {

TEST(CourseOne, OneDragFromTheMiddleOfTheScreenHolesItInOneStroke) {
    qe::GameDriver game(1920, 1080, 1, [](qe::Engine& e) { RegisterGameScenes(e); });
    StartOptions course;
    course.course = 1;
    ApplyStartOptions(course);
    game.Load(SceneNames::MainScene);
    auto* ball = game.Find<BallController>();
    auto* aim = game.Find<ArrowController>();
    ASSERT_NE(ball, nullptr);
    ASSERT_NE(aim, nullptr);
    ASSERT_TRUE(game.RunUntil([&] { return !aim->lockTouch; }, 120));

    // Found with `ball_tuning search 1`: a firm, low pull back and to the left; it runs along the
    // ground and drops in. Its neighbours a few hundredths of a unit away all hole it as well.
    const qe::Vector3 middle = game.engine.mainCamera->ScreenToWorldPoint({960, 540, 0});
    const qe::Vector2 anchor{middle.x, middle.y};
    game.DragWorld(anchor, anchor + qe::Vector2{-2.80f, -0.76f}, 4);
    EXPECT_EQ(ball->strokeCounter, 1);
    EXPECT_GT(aim->getForce.x, 0);

    ASSERT_TRUE(game.RunUntil([&] { return ball->m_levelOutcomeComponent->completionCalls > 0; }, 60 * 15));
    EXPECT_EQ(ball->m_levelOutcomeComponent->completionCalls, 1);
    EXPECT_EQ(ball->strokeCounter, 1);
    EXPECT_TRUE(ball->ballInTheHoleStopped);
    EXPECT_FALSE(aim->arrowActive);
    game.RunSeconds(1);
    EXPECT_EQ(ball->m_levelOutcomeComponent->completionCalls, 1);
}

}  // namespace
}  // namespace qarvel
