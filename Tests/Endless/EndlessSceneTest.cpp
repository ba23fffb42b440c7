// Endless mode in the game scene: every load is the next endless course, the table courses among
// them come without their pack scenery, and the order carries on across leaving and coming back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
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
#include "Engine/Render/SpriteRenderer.h"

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

TEST(EndlessCamera, MovesFromTheScenesPlaceOnlyAsFarAsTheCourseNeeds) {
    struct Case {
        const char* name;
        float lowest, highest, expected;
    };
    // Scene y 0.8, half height 3.7575 (20:9): the screen shows -2.9575 .. 4.5575; margin 0.15.
    const Case cases[] = {
        {"everything in sight: unchanged", -1.5f, 4.0f, 0.8f},
        {"exactly at the top margin: unchanged", -1.5f, 4.4075f, 0.8f},
        {"a flag above the top: up just enough", -1.5f, 4.74f, 4.74f + 0.15f - 3.7575f},
        {"a tee below the bottom: down just enough", -3.0f, 2.0f, -3.0f - 0.15f + 3.7575f},
        {"taller than the screen: centred", -4.0f, 4.5f, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(GameController::EndlessCameraY(0.8f, 3.7575f, c.lowest, c.highest, 0.15f), c.expected,
                    1e-5f);
    }
}

// The world y range of an object's picture.
std::pair<float, float> PictureSpanY(const qe::SceneObject* o) {
    const float y = o->transform().Position().y;
    const auto* r = o->GetComponent<qe::SpriteRenderer>();
    if (!r || !r->sprite) return {y, y};
    const float h = r->sprite->WorldHeight() * o->transform().LossyScale().y;
    return {y - h * r->sprite->pivotY, y + h * (1 - r->sprite->pivotY)};
}

TEST(EndlessCamera, TeeBallCupAndTheWholeFlagAreOnScreenForEveryEndlessCourse) {
    // A run of endless courses (the table courses among them) on every screen shape; 20:9 is the
    // shape that lost flags off the top.
    const int screens[][2] = {{1600, 720}, {1920, 1080}, {1440, 1080}};
    for (const auto& size : screens) {
        SCOPED_TRACE(testing::Message() << size[0] << "x" << size[1]);
        qe::GameDriver game{size[0], size[1], 11, RegisterGameScenes};
        int moved = 0;
        for (int course = 0; course < 80; ++course) {
            ApplyStartOptions({.course = 0, .endless = true});
            game.Load("MainScene");
            game.RunFrames(1);
            SCOPED_TRACE(course);
            const qe::Camera* cam = game.engine.mainCamera;
            ASSERT_NE(cam, nullptr);
            const qe::Vector3 c = cam->gameObject->transform().Position();
            const float top = c.y + cam->orthographicSize, bottom = c.y - cam->orthographicSize;
            const float right = c.x + GameController::kVisibleWidth / 2,
                        left = c.x - GameController::kVisibleWidth / 2;
            if (c.y != 0.8f) ++moved;
            for (const char* name :
                 {"GolfBallPivotPoint", "GolfBall", "GolfBallRing", "BallInTheHoleChecker", "FlagYellow"}) {
                SCOPED_TRACE(name);
                const qe::SceneObject* o = game.Object(name);
                ASSERT_NE(o, nullptr);
                const auto [lo, hi] = PictureSpanY(o);
                EXPECT_GE(lo, bottom);
                EXPECT_LE(hi, top);
                EXPECT_GE(o->transform().Position().x, left);
                EXPECT_LE(o->transform().Position().x, right);
            }
        }
        // The fit is the scene's wherever that already shows it all: only some courses move it.
        EXPECT_LT(moved, 80);
    }
}

}  // namespace
}  // namespace qarvel
