// The aim in a real window: a press whose first moves arrive within the same frame anchors where
// the pointer went down, and aims exactly as the same drag spread over frames does.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "Assets/Scripts/ScriptsMain/ArrowController.h"
#include "Engine/Backend/Sdl/SdlBackend.h"
#include "Engine/Render/Camera.h"
#include "Tests/Ball/BallTestScene.h"

namespace qarvel::test {
namespace {

constexpr int kWidth = 1600, kHeight = 720;

// Pushes a left-button or motion event at window pixels (origin top-left), as the system would.
void PushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
    }
    SDL_PushEvent(&e);
}

struct Aim {
    qe::Vector3 anchor;
    std::string label;
    qe::Vector3 v3;
};

// The drag of the issue: pressed at (800, 300), pulled left to (650, 330) in three moves. With
// `oneFrame` every event arrives before the first frame that sees the press.
Aim DragInWindow(bool oneFrame) {
    BallScene s({}, kWidth, kHeight);
    qe::SdlBackend window(s.engine(), kWidth, kHeight, "aim", false);
    EXPECT_TRUE(window.Ok());
    s.game().RunFrames(3);
    const int moves[][2] = {{778, 306}, {720, 318}, {650, 330}};
    PushMouse(SDL_MOUSEBUTTONDOWN, 800, 300);
    for (const auto& m : moves) {
        if (!oneFrame) {
            window.PumpEvents();
            s.game().RunFrames(1);
        }
        PushMouse(SDL_MOUSEMOTION, m[0], m[1]);
    }
    window.PumpEvents();
    s.game().RunFrames(1);
    Aim aim{s.aim().pos1, s.Label(), s.aim().v3};
    // The anchor is the press point, seen through the camera the game uses.
    const qe::Vector3 press = s.camera->ScreenToWorldPoint({800, static_cast<float>(kHeight - 300), 0});
    EXPECT_NEAR(aim.anchor.x, press.x, 1e-4f);
    EXPECT_NEAR(aim.anchor.y, press.y, 1e-4f);
    PushMouse(SDL_MOUSEBUTTONUP, 650, 330);
    window.PumpEvents();
    s.game().RunFrames(1);
    return aim;
}

TEST(AimInWindow, APressFollowedByMovesInOneFrameAimsAsTheSameDragOverSeveralFrames) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    const Aim spread = DragInWindow(false);
    const Aim burst = DragInWindow(true);
    EXPECT_EQ(burst.label, spread.label);
    EXPECT_FALSE(spread.label.empty());
    EXPECT_NEAR(burst.anchor.x, spread.anchor.x, 1e-5f);
    EXPECT_NEAR(burst.anchor.y, spread.anchor.y, 1e-5f);
    EXPECT_NEAR(burst.v3.x, spread.v3.x, 1e-5f);
    EXPECT_NEAR(burst.v3.y, spread.v3.y, 1e-5f);
}

}  // namespace
}  // namespace qarvel::test
