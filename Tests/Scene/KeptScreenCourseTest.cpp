// A window drawn in software keeps its pixels from one frame to the next, and only what changed is
// drawn again: the picture must come out exactly as a frame drawn whole, and cover little of the
// screen when little moves.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Assets/Scenes/GameScenes.h"
#include "Assets/Scripts/ScriptsMain/GameManager.h"
#include "Assets/Scripts/ScriptsMain/RainController.h"
#include "Driver/GameDriver.h"
#include "Engine/Backend/Sdl/SdlBackend.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/RenderSystem.h"

namespace qarvel {
namespace {

constexpr int kW = 640, kH = 288;

// SDL's dummy video driver gives windows without a display, drawn by SDL's software renderer into
// their own pixels as on a desktop without a graphics device.
struct DummyVideo {
    DummyVideo() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    ~DummyVideo() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
    bool ok = false;
};

// A window drawn whole every frame, as before.
struct WholeWindow {
    WholeWindow() {
        window = SDL_CreateWindow("whole", 0, 0, kW, kH, SDL_WINDOW_HIDDEN);
        renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    }
    ~WholeWindow() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
    }
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
};

// The first pixel (x, y from the top-left) where two windows show different colours, or -1s. The
// padding byte of a window without alpha is not shown and may hold anything.
std::pair<int, int> FirstDifference(SDL_Window* a, SDL_Window* b) {
    const SDL_Surface* sa = SDL_GetWindowSurface(a);
    const SDL_Surface* sb = SDL_GetWindowSurface(b);
    if (!sa || !sb || sa->format->format != sb->format->format || sa->format->BytesPerPixel != 4)
        return {-2, -2};
    const Uint32 shown = sa->format->Rmask | sa->format->Gmask | sa->format->Bmask;
    for (int y = 0; y < kH; ++y) {
        const auto* ra =
            reinterpret_cast<const Uint32*>(static_cast<const std::uint8_t*>(sa->pixels) + y * sa->pitch);
        const auto* rb =
            reinterpret_cast<const Uint32*>(static_cast<const std::uint8_t*>(sb->pixels) + y * sb->pitch);
        for (int x = 0; x < kW; ++x)
            if ((ra[x] & shown) != (rb[x] & shown)) return {x, y};
    }
    return {-1, -1};
}

// The shown colours of a window's pixels, row by row.
std::vector<Uint32> Shown(SDL_Window* window) {
    const SDL_Surface* s = SDL_GetWindowSurface(window);
    std::vector<Uint32> out;
    if (!s || s->format->BytesPerPixel != 4) return out;
    const Uint32 shown = s->format->Rmask | s->format->Gmask | s->format->Bmask;
    out.reserve(static_cast<size_t>(s->w) * static_cast<size_t>(s->h));
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            out.push_back(row[x] & shown);
    }
    return out;
}

// The first pixel that changed outside what a frame sent to the display, or -1s: the display would
// go on showing the old colour there.
std::pair<int, int> FirstUnsent(const std::vector<Uint32>& before, const std::vector<Uint32>& after,
                                const std::vector<qe::PixelBox>& sent) {
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const size_t i = static_cast<size_t>(y) * kW + static_cast<size_t>(x);
            if (before[i] == after[i]) continue;
            if (std::none_of(sent.begin(), sent.end(), [&](const qe::PixelBox& b) {
                    return x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1;
                }))
                return {x, y};
        }
    return {-1, -1};
}

// A course run as the desktop runs it: the game's window draws a frame only when the screen
// changed, and then only where it changed. Beside it another window is drawn whole every frame.
struct KeptRun {
    explicit KeptRun(int course) : game(kW, kH, 3, RegisterGameScenes), window(game.engine, kW, kH, "kept") {
        StartOptions start;
        start.course = course;
        ApplyStartOptions(start);
        game.Load("MainScene");
    }
    ~KeptRun() { game.engine.render().ReleaseRenderer(whole.renderer); }
    // Runs `count` frames; every frame the kept window must equal the whole one. The share of the
    // screen the drawn frames sent to the display, on average; redrawnShare, of what they drew again.
    double Frames(int count, const std::string& what) {
        const long long pixelsBefore = window.presentedPixels, framesBefore = window.presentedFrames;
        const long long redrawnBefore = game.engine.render().RedrawnPixels();
        for (int i = 0; i < count; ++i) {
            game.RunFrames(1);
            const std::vector<Uint32> before = Shown(window.Window());
            const bool drawn = window.PresentIfChanged();
            const std::vector<Uint32> after = Shown(window.Window());
            const auto [ux, uy] =
                FirstUnsent(before, after, drawn ? window.presentedBoxes : std::vector<qe::PixelBox>{});
            if (ux != -1) {
                ADD_FAILURE() << what << ", frame " << i << ": changed but not sent at " << ux << "," << uy;
                return 1;
            }
            game.engine.Render(whole.renderer, kW, kH);
            SDL_RenderFlush(whole.renderer);  // a window's renderer holds draw calls back until asked
            const auto [x, y] = FirstDifference(window.Window(), whole.window);
            if (x != -1) {
                ADD_FAILURE() << what << ", frame " << i << ": differs at " << x << "," << y;
                return 1;
            }
        }
        const long long frames = window.presentedFrames - framesBefore;
        const double screens = static_cast<double>(frames) * kW * kH;
        redrawnShare =
            frames ? static_cast<double>(game.engine.render().RedrawnPixels() - redrawnBefore) / screens : 0;
        return frames ? static_cast<double>(window.presentedPixels - pixelsBefore) / screens : 0;
    }
    qe::Vector2 Middle() const {
        const qe::Vector3 m = game.engine.mainCamera->ScreenToWorldPoint({kW / 2.0f, kH / 2.0f, 0});
        return {m.x, m.y};
    }
    double redrawnShare = 0;
    DummyVideo video;
    qe::GameDriver game;
    qe::SdlBackend window;
    WholeWindow whole;
};

// The driver puts the run state back for every run.
class KeptScreenCourseTest : public ::testing::Test {};

TEST_F(KeptScreenCourseTest, DrawingOnlyWhatChangedGivesTheWholeFramePixelForPixel) {
    // Rain in two layers, the storm, snow, a pond and a still course: at rest, aiming, the ball's
    // flight and the pause menu over it.
    struct Case {
        int course;
        double restShare;  // most of the screen the resting frames may redraw
    };
    for (Case k : {Case{48, 0.8}, Case{49, 0.8}, Case{100, 0.8}, Case{27, 0.5}, Case{3, 0.0}}) {
        SCOPED_TRACE(k.course);
        KeptRun run(k.course);
        ASSERT_TRUE(run.video.ok && run.window.Ok() && run.window.usingSoftwareRenderer &&
                    run.whole.renderer);
        run.Frames(150, "settling");
        const double rest = run.Frames(60, "at rest");
        EXPECT_LE(rest, k.restShare);
        if (k.course != 3) {
            EXPECT_GT(rest, 0.0) << "the weather moves";
        }
        if (k.course == 49) {
            auto* storm = run.game.Find<RainController>();
            ASSERT_TRUE(storm && storm->lightningQuad);
            // A flash held over the whole screen while the rain falls under it.
            storm->lightningMinTime = 1e9f;
            storm->lightningQuad->SetActive(true);
            run.Frames(2, "the flash comes");
            EXPECT_LE(run.Frames(30, "flash held"), k.restShare);
            EXPECT_LE(run.redrawnShare, k.restShare) << "the flash is drawn again just where rain fell";
            storm->lightningQuad->SetActive(false);
            run.Frames(5, "the flash goes");
        }

        const qe::Vector2 from = run.Middle();
        run.game.PressWorld(from);
        double aiming = run.Frames(1, "press");
        for (int i = 1; i <= 6; ++i) {
            run.game.MoveWorld(from +
                               qe::Vector2{-0.45f * static_cast<float>(i), -0.12f * static_cast<float>(i)});
            aiming = std::max(aiming, run.Frames(2, "aiming"));
        }
        if (k.course == 3) {
            EXPECT_LT(aiming, 0.5) << "the arrow and its label are small";
        }
        run.game.ReleaseWorld(from + qe::Vector2{-2.7f, -0.72f});
        run.Frames(90, "flight");

        auto* manager = run.game.Find<GameManager>();
        ASSERT_NE(manager, nullptr);
        manager->ButtonPause();
        run.Frames(40, "paused");
        manager->ButtonPlay();
        run.Frames(40, "resumed");
    }
}

}  // namespace
}  // namespace qarvel
