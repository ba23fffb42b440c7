// What a player must find at a glance in the game scene: the ball on every sky and weather, a cup that
// reads as a hole, and tee, ball and cup never under the swipe hint, at every screen shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "Assets/Scenes/GameScenes.h"
#include "Driver/GameDriver.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/RectTransform.h"

namespace qarvel {
namespace {

using qe::GameDriver;

struct SceneRun {
    SceneRun(int position, int width, int height) : game(width, height, 1, RegisterGameScenes) {
        StartOptions start;
        start.course = position + 1;
        ApplyStartOptions(start);
        game.Load("MainScene");
    }
    qe::Vector2 ScreenOf(qe::Vector3 world) const {
        const qe::Vector3 p = game.engine.mainCamera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    // A pixel of a frame at a screen point (origin bottom-left).
    static const std::uint8_t* At(const qe::Image& shot, qe::Vector2 p) {
        const int x = static_cast<int>(std::floor(p.x));
        const int y = shot.height - 1 - static_cast<int>(std::floor(p.y));
        return shot.At(x, y);
    }
    GameDriver game;
};

float Luminance(const std::uint8_t* p) {
    return 0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2];
}

// The darkest and the brightest pixel within one pixel of a screen point: rounding of where a picture
// lands is no fault.
float DarkestNear(const qe::Image& shot, qe::Vector2 p) {
    float least = 255;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            least = std::min(least, Luminance(SceneRun::At(shot, {p.x + dx, p.y + dy})));
    return least;
}
float BrightestNear(const qe::Image& shot, qe::Vector2 p) {
    float most = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            most = std::max(most, Luminance(SceneRun::At(shot, {p.x + dx, p.y + dy})));
    return most;
}

TEST(ShotReadability, TheBallHasALightFaceAndADarkRingOnEverySkyAndWeather) {
    // Day, rain with lightning, snow (the palest sky, flakes as white as the ball), night.
    const int positions[] = {0, 47, 99, 199};
    const int screens[][2] = {{1600, 720}, {1920, 1080}, {1440, 1080}};
    for (int position : positions) {
        for (const auto& size : screens) {
            SCOPED_TRACE(testing::Message()
                         << "course " << position + 1 << " at " << size[0] << "x" << size[1]);
            SceneRun run(position, size[0], size[1]);
            run.game.RunFrames(90);
            const qe::SceneObject* ball = run.game.Object("GolfBall");
            ASSERT_NE(ball, nullptr);
            const qe::Vector3 c = ball->transform().Position();
            const qe::Image shot = run.game.backend.Capture();
            // Whatever the sky, one of the two contrasts with it: the face is light, the ring dark.
            EXPECT_GT(Luminance(SceneRun::At(shot, run.ScreenOf(c))), 200);
            for (int k = 0; k < 8; ++k) {
                const float a = static_cast<float>(k) * 0.7853982f;
                const qe::Vector3 p{c.x + 0.083f * std::cos(a), c.y + 0.083f * std::sin(a), c.z};
                SCOPED_TRACE(testing::Message() << "ring at " << k * 45 << " deg");
                EXPECT_LT(DarkestNear(shot, run.ScreenOf(p)), 70);
            }
        }
    }
}

TEST(ShotReadability, TheSwipeHintCoversNeitherTeeBallNorCupOnAnyTrainingCourse) {
    const int screens[][2] = {{1600, 720}, {1920, 1080}, {1440, 1080}};
    for (int position = 0; position < 4; ++position) {
        for (const auto& size : screens) {
            SCOPED_TRACE(testing::Message()
                         << "course " << position + 1 << " at " << size[0] << "x" << size[1]);
            // The first game scene of a run shows the hint.
            SceneRun run(position, size[0], size[1]);
            run.game.RunFrames(2);
            const qe::SceneObject* hint = run.game.Object("InstructionSwipe");
            ASSERT_NE(hint, nullptr);
            ASSERT_TRUE(hint->ActiveInHierarchy());
            const qe::Rect r = hint->GetComponent<qe::RectTransform>()->ScreenRect();
            EXPECT_GE(r.xMin(), 0);
            EXPECT_GE(r.yMin(), 0);
            EXPECT_LE(r.xMax(), static_cast<float>(size[0]));
            EXPECT_LE(r.yMax(), static_cast<float>(size[1]));
            // What must stay in sight, as world boxes: the ball with its ring, the tee under it, and
            // the cup from its bottom to its rim.
            const qe::Vector3 ball = run.game.Object("GolfBall")->transform().Position();
            const qe::Vector3 tee = run.game.Object("GolfBallPivotPoint")->transform().Position();
            const qe::Vector3 cup = run.game.Object("BallInTheHoleChecker")->transform().Position();
            struct Box {
                const char* name;
                qe::Vector2 lo, hi;
            };
            const Box boxes[] = {
                {"ball", {ball.x - 0.11f, ball.y - 0.11f}, {ball.x + 0.11f, ball.y + 0.11f}},
                {"tee", {tee.x - 0.5f, tee.y - 0.05f}, {tee.x + 0.5f, tee.y + 0.05f}},
                {"cup", {cup.x - 0.2f, cup.y - 0.05f}, {cup.x + 0.2f, cup.y + 0.5f}},
            };
            for (const Box& b : boxes) {
                SCOPED_TRACE(b.name);
                const qe::Vector2 lo = run.ScreenOf({b.lo.x, b.lo.y, 0}),
                                  hi = run.ScreenOf({b.hi.x, b.hi.y, 0});
                const bool overlaps =
                    r.xMin() < hi.x && lo.x < r.xMax() && r.yMin() < hi.y && lo.y < r.yMax();
                EXPECT_FALSE(overlaps);
            }
        }
    }
}

TEST(ShotReadability, TheCupIsAHoleInTheGroundWithItsOpeningInTheTurfAndALinedWall) {
    const int screens[][2] = {{1600, 720}, {1920, 1080}, {1440, 1080}};
    for (int position : {0, 1}) {
        for (const auto& size : screens) {
            SCOPED_TRACE(testing::Message()
                         << "course " << position + 1 << " at " << size[0] << "x" << size[1]);
            SceneRun run(position, size[0], size[1]);
            run.game.RunFrames(2);
            const qe::Vector3 cup = run.game.Object("BallInTheHoleChecker")->transform().Position();
            const float rim = cup.y + 0.44f;
            const qe::Image shot = run.game.backend.Capture();
            auto dark = [&](float x, float y) { return DarkestNear(shot, run.ScreenOf({x, y, 0})); };
            auto light = [&](float x, float y) { return BrightestNear(shot, run.ScreenOf({x, y, 0})); };
            // The opening: dark across the gap and out over the turf on both sides of it.
            for (float dx : {-0.19f, 0.0f, 0.19f}) {
                SCOPED_TRACE(dx);
                EXPECT_LT(dark(cup.x + dx, rim - 0.05f), 50);
            }
            // Inside, the walls' liner shows lighter than the dark between them.
            const float inside = light(cup.x, rim - 0.15f);
            EXPECT_GT(light(cup.x - 0.155f, rim - 0.15f), inside + 40);
            EXPECT_GT(light(cup.x + 0.155f, rim - 0.15f), inside + 40);
        }
    }
}

}  // namespace
}  // namespace qarvel
