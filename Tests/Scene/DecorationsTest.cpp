// The moving decorations of the game scene: the storm's lightning, the rising stars and the bird.
#include <gtest/gtest.h>

#include <algorithm>

#include "Assets/Scenes/GameScenes.h"
#include "Assets/Scripts/ScriptsMain/BirdMoveRight.h"
#include "Assets/Scripts/ScriptsMain/RainController.h"
#include "Assets/Scripts/ScriptsMain/StarEffect.h"
#include "Driver/GameDriver.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"

namespace qarvel {
namespace {

// Steps a scene frame by frame and samples, after each step, which objects are active and where
// they stand. CourseRun turns a position counted from 0 into the course number counted from 1,
// hands it over before MainScene loads, and plays two frames before a test looks. The star test
// does without it and registers a small scene of its own. Frames stand for time throughout, 60 to
// the second.
struct CourseRun {
    explicit CourseRun(int position) : game(640, 288, 7, RegisterGameScenes) {
        StartOptions start;
        start.course = position + 1;
        ApplyStartOptions(start);
        game.Load("MainScene");
        game.RunFrames(2);
    }
    bool Active(const char* name) const {
        // A name that finds no object counts as inactive instead of stopping the test.
        qe::SceneObject* o = game.Object(name);
        return o && o->ActiveInHierarchy();
    }
    qe::GameDriver game;
};

TEST(Decorations, RainCoursesHaveTheirLayersAndOnlyTheStormFlashes) {
    const struct {
        int position;
        bool secondLayer;
        bool storm;
    } cases[] = {
        {46, false, false}, {47, true, false}, {48, true, true}, {49, true, false}, {50, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        CourseRun run(c.position);
        EXPECT_TRUE(run.Active("Rain"));
        EXPECT_EQ(run.Active("FxRain2"), c.secondLayer);
        EXPECT_EQ(run.Active("Thunder"), c.storm);
        int framesLit = 0, changes = 0;
        // Taken before the loop, so a flash already lit at this point is not counted as a change.
        bool was = run.Active("LightningQuad");
        for (int frame = 0; frame < 60 * 30; ++frame) {
            run.game.RunFrames(1);
            const bool lit = run.Active("LightningQuad");
            // The bool adds 1 for a lit frame and 0 for a dark one.
            framesLit += lit;
            changes += lit != was;
            was = lit;
        }
        // One whole flash gives two changes, on and off. Thirty seconds hold about 75 decisions,
        // so some five flashes are expected, and the lit frames must stay under 600 of 1800.
        if (c.storm) {
            // Decisions every 0.4 s with a 7% chance: some flashes, the sky mostly dark.
            EXPECT_GT(changes, 1);
            EXPECT_LT(framesLit, 60 * 30 / 3);
        } else {
            EXPECT_EQ(framesLit, 0);
        }
    }
}

TEST(Decorations, TheStormHoldsItsFlashWhileThePauseStopsTime) {
    CourseRun run(48);
    run.game.engine.time.timeScale = 0;
    // Either state will do; what counts is that 600 frames with stopped time leave it alone.
    const bool lit = run.Active("LightningQuad");
    for (int frame = 0; frame < 600; ++frame) {
        run.game.RunFrames(1);
        ASSERT_EQ(run.Active("LightningQuad"), lit);
    }
}

TEST(Decorations, AStarRisesTwoUnitsAndStartsOverFromItsStart) {
    qe::GameDriver game(320, 240);
    qe::SceneObject* star = nullptr;
    // The builder runs when the scene is loaded, so star is null until game.Load("Sky") returns.
    game.engine.scenes.Register("Sky", [&](qe::Scene& scene) {
        star = scene.CreateObject("Star");
        star->transform().localPosition = {1, 0, -2};
        star->AddComponent<StarEffect>()->speed = 1;
    });
    game.Load("Sky");
    float highest = 0, previous = 0;
    int restarts = 0;
    for (int frame = 0; frame < 60 * 7; ++frame) {
        game.RunFrames(1);
        const qe::Vector3 p = star->transform().Position();
        EXPECT_FLOAT_EQ(p.x, 1);
        EXPECT_FLOAT_EQ(p.z, -2);
        highest = std::max(highest, p.y);
        // A rising star only gets lower by jumping back, so each drop in height is one restart.
        if (p.y < previous) {
            ++restarts;
            EXPECT_LT(p.y, 0.1f);  // back at the start (plus this frame's step)
        }
        previous = p.y;
    }
    EXPECT_GT(highest, 2.0f);
    // A frame moves the star 1/60 of a unit. It may pass 2 before it is put back, and the bound
    // leaves room for two such steps.
    EXPECT_LT(highest, 2.0f + 2.0f / 60);
    EXPECT_EQ(restarts, 3);  // 7 s at one unit a second: over the top at 2, 4 and 6 s
}

TEST(Decorations, TheBirdOfItsCourseFliesAcrossOnceAndStaysGone) {
    CourseRun run(3);
    ASSERT_TRUE(run.Active("BirdFlying"));
    qe::SceneObject* bird = run.game.Object("BirdFlying");
    const float start = bird->transform().Position().x;
    run.game.RunSeconds(1);
    EXPECT_GT(bird->transform().Position().x, start + 1);
    // The bird has to switch itself off within 30 seconds; the two seconds run further down show
    // that it does not come back.
    EXPECT_TRUE(run.game.RunUntil([&] { return !bird->ActiveSelf(); }, 60 * 30));
    const float border = run.game.Object("BorderColliderRight")->transform().Position().x;
    EXPECT_GT(bird->transform().Position().x, border);
    run.game.RunSeconds(2);
    EXPECT_FALSE(bird->ActiveSelf());

    // The next position gets a run of its own and must have no bird.
    CourseRun other(4);
    EXPECT_FALSE(other.Active("BirdFlying"));
}

}  // namespace
}  // namespace qarvel
