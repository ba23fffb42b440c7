// The first window fits the desktop with the game's shape, and is never grown.
#include <gtest/gtest.h>

#include "Engine/Backend/Sdl/WindowSize.h"

namespace qe {
namespace {

TEST(WindowSize, ShrinksToTheDesktopKeepingItsShape) {
    struct Case {
        WindowSize wanted, usable, expected;
    };
    const Case cases[] = {
        {{1600, 720}, {1920, 1040}, {1600, 720}},  // fits: unchanged, never grown
        {{1600, 720}, {1366, 728}, {1229, 553}},   // a laptop: 90% of its width rules
        {{1600, 720}, {1280, 600}, {1152, 518}},   // both sides too small: the tighter one rules
        {{1600, 720}, {0, 0}, {1600, 720}},        // no display information
        {{1600, 720}, {-5, 900}, {1600, 720}},
        {{1600, 720}, {4, 4}, {4, 2}},  // absurdly small desktops still give a window
    };
    for (const Case& c : cases) {
        const WindowSize got = FitWindowToDisplay(c.wanted, c.usable);
        EXPECT_EQ(got.width, c.expected.width) << c.usable.width << "x" << c.usable.height;
        EXPECT_EQ(got.height, c.expected.height) << c.usable.width << "x" << c.usable.height;
    }
}

}  // namespace
}  // namespace qe
