// Endless mode in the game scene: every load is the next endless course, the table courses among
// them come without their pack scenery, and the order carries on across leaving and coming back.
#include <gtest/gtest.h>

#include <vector>

#include "Assets/Courses/CourseOutline.h"
#include "Assets/Courses/LevelTable.h"
#include "Assets/Scenes/GameScenes.h"
#include "Assets/Scripts/ScriptsGlobal/GlobalStaticVariables.h"
#include "Assets/Scripts/ScriptsMain/GameController.h"
#include "Assets/Scripts/ScriptsMain/PlatformController.h"
#include "Driver/GameDriver.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/Camera.h"

namespace qarvel {
namespace {

class EndlessScene : public ::testing::Test {
protected:
    static std::vector<int>& Bag() { return PlatformController::someOriginalLevelsIndexes; }

    // One load of the game scene, as the next-course button makes it; says whether the ground is
    // a table course.
    static bool LoadCourse(qe::GameDriver& fixture) {
        const size_t before = Bag().empty() ? static_cast<size_t>(kCourseCount) : Bag().size();
        fixture.Load("MainScene");
        fixture.RunFrames(1);
        return Bag().size() < before;
    }

    static void Endless(bool on) {
        GlobalStaticVariables::tmpModeEndless = on;
        GlobalStaticVariables::tmpLastLevelPosition = on ? -1 : 5;
    }

    qe::GameDriver game{1920, 1080, 5, RegisterGameScenes};
};

TEST_F(EndlessScene, TheOrderCarriesOnAfterLeavingAndComingBack) {
    Endless(true);
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(LoadCourse(game)) << "endless course " << i + 1;
    }
    // A few pack courses in between leave the endless order alone.
    Endless(false);
    EXPECT_FALSE(LoadCourse(game));
    EXPECT_FALSE(LoadCourse(game));
    EXPECT_EQ(PlatformController::someOriginalLevelsCounter, 4);

    Endless(true);
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(LoadCourse(game)) << "endless course " << i + 6;
    }
    EXPECT_TRUE(LoadCourse(game)) << "the eleventh endless course of the run is a table course";
}

// A table course in endless mode is built as in the packs but keeps the scene's course position, so
// none of the pack scenery comes with it.
TEST_F(EndlessScene, TableCoursesComeWithoutTheirScenery) {
    Endless(true);
    for (int position : {3, 26, 48, 99, 110, 197, 198, 199}) {
        SCOPED_TRACE(position);
        Bag() = {position};
        PlatformController::someOriginalLevelsCounter = 9;
        ASSERT_TRUE(LoadCourse(game));
        auto* gc = game.Find<GameController>();
        ASSERT_NE(gc, nullptr);
        EXPECT_EQ(gc->platformController->vertices2D,
                  CourseOutline(LevelTable()[static_cast<size_t>(position)]));
        EXPECT_EQ(gc->posLvl, 0);
        ASSERT_TRUE(gc->actualLevelOfMaxLevelObj && gc->infinityObj);
        EXPECT_FALSE(gc->actualLevelOfMaxLevelObj->ActiveSelf()) << "no course number in endless mode";
        EXPECT_TRUE(gc->infinityObj->ActiveSelf());
        for (qe::SceneObject* o :
             {gc->birdFlying, gc->lvl27Water, gc->lvl111Water, gc->rain, gc->snow, gc->moonObj,
              gc->starFlickerEffect, gc->starsBottom, gc->starsTopAreaHide, gc->starsGradient}) {
            ASSERT_NE(o, nullptr);
            EXPECT_FALSE(o->ActiveSelf()) << o->name;
        }
        EXPECT_EQ(game.engine.mainCamera->backgroundColor, qe::Color::Hex(0x8FD3F4));
    }
}

TEST_F(EndlessScene, TheEndlessStartOptionPlaysARandomCourseThatTheSeedFixes) {
    ApplyStartOptions({.course = 0, .endless = true});
    EXPECT_TRUE(GlobalStaticVariables::tmpModeEndless);
    EXPECT_EQ(GlobalStaticVariables::tmpLastLevelPosition, -1);
    ASSERT_FALSE(LoadCourse(game));
    const std::vector<qe::Vector2> first = game.Find<PlatformController>()->vertices2D;

    // A new run with the same seed and the same option.
    game.engine.scenes.DestroyAll();
    qe::GameDriver again{1920, 1080, 5, RegisterGameScenes};
    ApplyStartOptions({.course = 0, .endless = true});
    ASSERT_FALSE(LoadCourse(again));
    EXPECT_EQ(again.Find<PlatformController>()->vertices2D, first);
}

}  // namespace
}  // namespace qarvel
