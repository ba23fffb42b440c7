// The weather and the ponds move on game time: with no input two frames differ, paused they hold
// still, the same seed looks the same, and nothing that moves is drawn over the ground.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Assets/Scenes/GameScenes.h"
#include "Assets/Scripts/ScriptsMain/GameController.h"
#include "Assets/Scripts/ScriptsMain/GameManager.h"
#include "Assets/Scripts/ScriptsMain/PlatformController.h"
#include "Driver/GameDriver.h"
#include "Engine/Core/Image.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Skyline.h"

namespace qarvel {
namespace {

constexpr int kW = 640, kH = 288;  // a small 20:9 screen keeps the pictures cheap

struct CourseRun {
    explicit CourseRun(int course) : game(kW, kH, 1, RegisterGameScenes) {
        StartOptions start;
        start.course = course;
        ApplyStartOptions(start);
        game.Load("MainScene");
    }
    qe::Image Frame() { return game.backend.Capture(); }
    // Runs frames one by one, as the window does, and counts those it would draw.
    int ChangedFrames(int frames) {
        int n = 0;
        for (int i = 0; i < frames; ++i) {
            game.RunFrames(1);
            n += game.engine.ScreenChanged(kW, kH) ? 1 : 0;
        }
        return n;
    }
    qe::GameDriver game;
};

// The pixels (x, y from the top-left) where two pictures differ.
std::vector<std::pair<int, int>> Differences(const qe::Image& a, const qe::Image& b) {
    std::vector<std::pair<int, int>> out;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (std::memcmp(a.At(x, y), b.At(x, y), 4) != 0) out.push_back({x, y});
    return out;
}

// The driver puts the run state back for every run.
class SceneryMotionTest : public ::testing::Test {};

TEST_F(SceneryMotionTest, WeatherAndWaterMoveWithNoInputAndHoldStillWhilePaused) {
    // Rain without and with its second layer, the storm, the snow and both ponds.
    struct Case {
        int course;
        int stepsPerSecond;  // how often its motion moves on
    };
    for (Case k : {Case{47, 30}, Case{48, 30}, Case{49, 30}, Case{51, 30}, Case{100, 20}, Case{27, 15},
                   Case{111, 15}}) {
        SCOPED_TRACE(k.course);
        CourseRun run(k.course);
        run.game.RunFrames(180);  // the ball has settled on the tee
        run.ChangedFrames(1);
        const qe::Image a = run.Frame();
        // The window draws a frame at every step of the motion, though nothing else moves, and
        // leaves the frames between undrawn.
        const int steps = 30 * k.stepsPerSecond / 60;  // whole steps in 30 frames
        EXPECT_NEAR(run.ChangedFrames(30), steps, 1);
        const qe::Image b = run.Frame();
        ASSERT_EQ(a.pixels.size(), b.pixels.size());
        EXPECT_FALSE(Differences(a, b).empty()) << "nothing moved";

        auto* manager = run.game.Find<GameManager>();
        ASSERT_NE(manager, nullptr);
        manager->ButtonPause();
        run.game.RunFrames(90);  // the pause panel has finished coming in
        const qe::Image c = run.Frame();
        run.ChangedFrames(1);
        // Paused, the window has nothing to draw, and the picture holds.
        EXPECT_EQ(run.ChangedFrames(45), 0);
        const qe::Image d = run.Frame();
        EXPECT_TRUE(Differences(c, d).empty()) << "moved while paused";
    }
}

TEST_F(SceneryMotionTest, TheSameSeedFallsTheSameWay) {
    for (int course : {48, 100}) {
        SCOPED_TRACE(course);
        qe::Image frames[2];
        for (qe::Image& frame : frames) {
            CourseRun run(course);
            run.game.RunFrames(75);
            frame = run.Frame();
        }
        EXPECT_TRUE(Differences(frames[0], frames[1]).empty());
    }
}

TEST_F(SceneryMotionTest, WeatherFallsBehindTheGround) {
    // With the ball at rest, everything that changes between two frames is weather, and it all lies
    // above the ground's top edge (the grass band hides the last hair of it).
    for (int course : {48, 100}) {
        SCOPED_TRACE(course);
        CourseRun run(course);
        run.game.RunFrames(60);
        const qe::Image a = run.Frame();
        run.game.RunFrames(7);
        const qe::Image b = run.Frame();
        auto* edge = run.game.Find<PlatformController>()->gameObject->GetComponent<qe::EdgeCollider2D>();
        ASSERT_NE(edge, nullptr);
        std::vector<qe::Vector2> line;
        const qe::Transform& t = edge->gameObject->transform();
        for (const qe::Vector2& p : edge->Points())
            line.push_back(t.TransformPoint({p.x, p.y, 0}).xy());
        const qe::Skyline skyline(line, -12, 12, 0.01f);
        const qe::Camera* cam = run.game.engine.mainCamera;
        const auto changed = Differences(a, b);
        ASSERT_FALSE(changed.empty());
        int underground = 0;
        for (auto [x, y] : changed) {
            // The pixel's centre in world units: it must not lie inside the ground.
            const qe::Vector3 w =
                cam->ScreenToWorldPoint({static_cast<float>(x) + 0.5f, static_cast<float>(kH - y) - 0.5f, 0});
            const float onePixel = 16.7f / static_cast<float>(kW);
            const float top = skyline.Top(w.x, w.x);
            if (w.y < top - 2 * onePixel) ++underground;
        }
        EXPECT_EQ(underground, 0);
    }
}

}  // namespace
}  // namespace qarvel
