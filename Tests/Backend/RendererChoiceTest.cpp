// Whatever renderer is asked for, and whether or not it can start, a window always gets one.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "Engine/Backend/Sdl/RendererChoice.h"

namespace qe {
namespace {

// SDL's framebuffer-only video driver: windows without a display, as on CI.
class RendererChoiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("choice", 0, 0, 320, 180, 0);
        ASSERT_NE(window, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SDL_Window* window = nullptr;
};

TEST_F(RendererChoiceTest, AskedForUnknownOrUnavailableRenderersFallBackToSoftware) {
    // Without a display no GPU renderer can start here, so every request ends in software.
    for (const char* asked : {"", "software", "opengl", "opengles2", "no-such-renderer"}) {
        SCOPED_TRACE(std::string("SDL_RENDER_DRIVER=") + asked);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, asked);
        RendererChoice choice = CreateWindowRenderer(window);
        ASSERT_NE(choice.renderer, nullptr) << SDL_GetError();
        EXPECT_EQ(choice.name, "software");
        EXPECT_TRUE(choice.software);
        // It draws: a cleared frame presents without error.
        EXPECT_EQ(SDL_RenderClear(choice.renderer), 0);
        SDL_RenderPresent(choice.renderer);
        SDL_DestroyRenderer(choice.renderer);
    }
}

}  // namespace
}  // namespace qe
