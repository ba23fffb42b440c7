#include "Engine/Backend/Sdl/SdlBackend.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>

#include "Engine/Backend/Sdl/RendererChoice.h"
#include "Engine/Backend/Sdl/WindowSize.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/FramePacer.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/StartupTrace.h"
#include "Engine/Render/RenderSystem.h"

namespace qe {

namespace {

// SDL's video and events. X's input method (opened by SDL's start) parses the locale's whole compose
// table, a few thousand lines and about a third of SDL's start; the game takes no typed text, so
// that table is left empty here. The variable is put back at once: programs the game starts (a
// browser for a link) must see the user's own.
bool StartVideo() {
    const char* given = std::getenv("XCOMPOSEFILE");
    const std::string previous = given ? given : "";
    if (!given) setenv("XCOMPOSEFILE", "/dev/null", 1);
    const bool ok = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    if (!given) unsetenv("XCOMPOSEFILE");
    return ok;
}

// Why a window of this size cannot be shown whole on the display; empty when it fits or there is no
// real display to ask (then opening the window reports any fault).
std::string TooLarge(int width, int height) {
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    SDL_Rect display{};
    if (driver == "dummy" || driver == "offscreen" || SDL_GetDisplayBounds(0, &display) != 0 ||
        display.w <= 0 || display.h <= 0 || (width <= display.w && height <= display.h))
        return {};
    return std::to_string(width) + "x" + std::to_string(height) + " is larger than the display (" +
           std::to_string(display.w) + "x" + std::to_string(display.h) + ")";
}

long long PixelsIn(const std::vector<PixelBox>& boxes) {
    long long n = 0;
    for (const PixelBox& b : boxes)
        n += static_cast<long long>(b.Width()) * b.Height();
    return n;
}
}  // namespace

SdlBackend::SdlBackend(Engine& e, int width, int height, const std::string& title, bool fitToDisplay)
    : engine(e) {
    if (!StartVideo()) {
        Log::Error("window", std::string("no video: ") + SDL_GetError());
        return;
    }
    videoStarted = true;
    StartupTrace::Note("video");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as touches
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_Rect usable{};
    if (fitToDisplay && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        const WindowSize fitted = FitWindowToDisplay({width, height}, {usable.w, usable.h});
        width = fitted.width;
        height = fitted.height;
    } else if (!fitToDisplay) {
        refusal = TooLarge(width, height);
        if (!refusal.empty()) return;
    }
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        Log::Error("window", std::string("no window: ") + SDL_GetError());
        return;
    }
    StartupTrace::Note("window");
    RendererChoice choice = CreateWindowRenderer(window);
    StartupTrace::Note("renderer");
    renderer = choice.renderer;
    usingSoftwareRenderer = choice.software;
    rendererName = choice.name;
    if (!renderer) {
        Log::Error("window", std::string("no renderer: ") + SDL_GetError());
        return;
    }
    int w = width, h = height;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    engine.screen = {w, h};
    engine.onMoveToBackground = [this] { SDL_MinimizeWindow(window); };
}

SdlBackend::~SdlBackend() {
    if (renderer) {
        engine.render().ReleaseRenderer(renderer);
        SDL_DestroyRenderer(renderer);
    }
    if (window) SDL_DestroyWindow(window);
    engine.onMoveToBackground = nullptr;
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlBackend::PumpEvents() {
    SDL_Event ev;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    float sx = ww > 0 ? static_cast<float>(w) / static_cast<float>(ww) : 1;
    float sy = wh > 0 ? static_cast<float>(h) / static_cast<float>(wh) : 1;
    engine.screen = {w, h};
    // Screen points have their origin at the bottom-left.
    auto at = [&](float x, float y) {
        return std::pair<float, float>{x * sx, static_cast<float>(h) - y * sy};
    };
    while (SDL_PollEvent(&ev)) {
        ++eventsSeen;
        switch (ev.type) {
            case SDL_QUIT:
                return false;
            case SDL_MOUSEBUTTONDOWN:
                if (ev.button.button == SDL_BUTTON_LEFT && fingerId < 0) {
                    auto [x, y] = at(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y));
                    engine.input.Queue({InputEvent::Type::PointerDown, x, y});
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (ev.button.button == SDL_BUTTON_LEFT && fingerId < 0) {
                    auto [x, y] = at(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y));
                    engine.input.Queue({InputEvent::Type::PointerUp, x, y});
                }
                break;
            case SDL_MOUSEMOTION:
                if (fingerId < 0) {
                    auto [x, y] = at(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y));
                    engine.input.Queue({InputEvent::Type::PointerMove, x, y});
                }
                break;
            case SDL_FINGERDOWN:
                if (fingerId < 0) {
                    fingerId = ev.tfinger.fingerId;
                    engine.input.Queue({InputEvent::Type::PointerDown, ev.tfinger.x * static_cast<float>(w),
                                        static_cast<float>(h) * (1 - ev.tfinger.y)});
                }
                break;
            case SDL_FINGERMOTION:
                if (ev.tfinger.fingerId == fingerId)
                    engine.input.Queue({InputEvent::Type::PointerMove, ev.tfinger.x * static_cast<float>(w),
                                        static_cast<float>(h) * (1 - ev.tfinger.y)});
                break;
            case SDL_FINGERUP:
                if (ev.tfinger.fingerId == fingerId) {
                    fingerId = -1;
                    engine.input.Queue({InputEvent::Type::PointerUp, ev.tfinger.x * static_cast<float>(w),
                                        static_cast<float>(h) * (1 - ev.tfinger.y)});
                }
                break;
            case SDL_KEYDOWN:
                if (ev.key.keysym.sym == SDLK_ESCAPE && !ev.key.repeat)
                    engine.input.Queue({InputEvent::Type::BackKey, 0, 0});
                break;
            case SDL_WINDOWEVENT:
                if (ev.window.event == SDL_WINDOWEVENT_EXPOSED ||
                    ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    ev.window.event == SDL_WINDOWEVENT_RESTORED)
                    engine.ForgetScreen();  // the picture on screen may be gone: draw the next frame
                if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) engine.SetFocus(true);
                if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                    ev.window.event == SDL_WINDOWEVENT_MINIMIZED)
                    engine.SetFocus(false);
                break;
            default:
                break;
        }
    }
    return true;
}

void SdlBackend::Present() {
    if (usingSoftwareRenderer && presentChangesOnly) {
        // SDL's software renderer draws straight into the window's own pixels, which stay from one
        // frame to the next: only what changed is drawn, and only that is sent to the display
        // (SDL_RenderPresent would send the whole window).
        const std::vector<PixelBox> boxes =
            engine.RenderChanges(renderer, engine.screen.width, engine.screen.height);
        if (presentedFrames == 0) StartupTrace::Note("drawn");
        SDL_RenderFlush(renderer);
        std::vector<SDL_Rect> rects;
        rects.reserve(boxes.size());
        for (const PixelBox& b : boxes)
            rects.push_back({b.x0, b.y0, b.Width(), b.Height()});
        if (!rects.empty())
            SDL_UpdateWindowSurfaceRects(window, rects.data(), static_cast<int>(rects.size()));
        presentedPixels += engine.screen.width > 0 ? PixelsIn(boxes) : 0;
        presentedBoxes = boxes;
    } else {
        engine.Render(renderer, engine.screen.width, engine.screen.height);
        if (presentedFrames == 0) StartupTrace::Note("drawn");
        SDL_RenderPresent(renderer);
        presentedPixels += static_cast<long long>(engine.screen.width) * engine.screen.height;
        presentedBoxes = {PixelBox{0, 0, engine.screen.width, engine.screen.height}};
    }
    ++presentedFrames;
    if (presentedFrames == 1 && onFirstPresent) onFirstPresent();
}

bool SdlBackend::PresentIfChanged() {
    if (!engine.ScreenChanged(engine.screen.width, engine.screen.height)) {
        ++skippedFrames;
        return false;
    }
    Present();
    return true;
}

void SdlBackend::Run(long long maxFrames, const std::function<void(long long frame)>& beforeFrame) {
    if (!Ok()) return;
    Uint64 freq = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    long long frames = 0;
    FramePacer pacer(engine.time.targetFrameRate);
    while (!engine.quitRequested) {
        const long long eventsBefore = eventsSeen;
        if (!PumpEvents()) break;
        if (beforeFrame) beforeFrame(frames);
        Uint64 now = SDL_GetPerformanceCounter();
        double dt = static_cast<double>(now - last) / static_cast<double>(freq);
        last = now;
        // A frame after a rest carries the whole rest as its delta: clocks, physics steps and
        // routines keep their pace while nothing on screen moves.
        engine.RunFrame(dt);
        if (frames == 0) StartupTrace::Note("frame");
        const bool drawn = PresentIfChanged();
        if (++frames >= maxFrames && maxFrames > 0) break;
        pacer.SetFramesPerSecond(engine.time.targetFrameRate);
        pacer.FrameRan(drawn || !restWhenStill, eventsSeen != eventsBefore, engine.SecondsUntilTimedChange());
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(freq);
        // Whole milliseconds, rounded up, so a wait for a routine due never wakes just before it.
        const int waitMs = static_cast<int>(std::ceil(pacer.WaitSeconds(spent) * 1000.0 - 1e-6));
        if (waitMs <= 0) continue;
        if (pacer.Resting())
            SDL_WaitEventTimeout(nullptr, waitMs);  // input ends a rest at once
        else
            SDL_Delay(static_cast<Uint32>(waitMs));  // input waits for the frame, as it always will
    }
}

}  // namespace qe
