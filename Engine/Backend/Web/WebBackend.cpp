#include "Engine/Backend/Web/WebBackend.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "Engine/Audio/AudioDevice.h"
#include "Engine/Backend/Web/WebStore.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/Log.h"
#include "Engine/Render/RenderSystem.h"

// In Engine/Backend/Web/WebLibrary.js.
extern "C" {
void qe_web_first_gesture(int byTouch);
void qe_web_audio_running(int run);
void qe_web_listen();
}

namespace qe {
namespace {
// The backend the page's input goes to (one game per page).
WebBackend* current = nullptr;
}  // namespace
}  // namespace qe

// Called by the page's listeners (Engine/Backend/Web/WebLibrary.js), in CSS pixels of the canvas.
extern "C" {
EMSCRIPTEN_KEEPALIVE void qe_web_pointer(int kind, double x, double y) {
    if (!qe::current) return;
    const auto fx = static_cast<float>(x), fy = static_cast<float>(y);
    if (kind == 0) qe::current->Press(fx, fy);
    if (kind == 1) qe::current->Drag(fx, fy);
    if (kind == 2) qe::current->Release(fx, fy);
}
EMSCRIPTEN_KEEPALIVE void qe_web_gesture(int byTouch) {
    if (qe::current) qe::current->FirstGesture(byTouch != 0);
}
EMSCRIPTEN_KEEPALIVE void qe_web_back() {
    if (qe::current) qe::current->Back();
}
EMSCRIPTEN_KEEPALIVE void qe_web_visible(int visible) {
    if (qe::current) qe::current->SetVisible(visible != 0);
}
}

namespace qe {

namespace {

constexpr const char* kCanvas = "#canvas";

}  // namespace

WebBackend::WebBackend(Engine& e) : engine(e) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error("window", std::string("no video: ") + SDL_GetError());
        return;
    }
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    const int w = std::max(1, static_cast<int>(std::lround(cssWidth)));
    const int h = std::max(1, static_cast<int>(std::lround(cssHeight)));
    window =
        SDL_CreateWindow("Mini Golf Qarvel", 0, 0, w, h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        Log::Error("window", std::string("no canvas: ") + SDL_GetError());
        return;
    }
    // WebGL where the browser has it; otherwise SDL draws in memory and copies to the canvas.
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        Log::Error("window", std::string("no renderer: ") + SDL_GetError());
        return;
    }
    FitCanvas();
    current = this;
    qe_web_listen();
    speakers = std::make_unique<AudioDevice>(engine.audio());
    engine.onMoveToBackground = nullptr;  // a page cannot send itself away
}

WebBackend::~WebBackend() {
    emscripten_cancel_main_loop();
    current = nullptr;
    speakers.reset();
    if (renderer) {
        engine.render().ReleaseRenderer(renderer);
        SDL_DestroyRenderer(renderer);
    }
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void WebBackend::Start(std::function<void(long long)> before) {
    beforeFrame = std::move(before);
    lastNow = emscripten_get_now();
    // 0 frames per second: the browser's animation frame paces the loop.
    emscripten_set_main_loop_arg(&WebBackend::FrameThunk, this, 0, 0);
}

void WebBackend::FrameThunk(void* self) {
    static_cast<WebBackend*>(self)->Frame();
}

void WebBackend::FitCanvas() {
    double cw = 0, ch = 0;
    emscripten_get_element_css_size(kCanvas, &cw, &ch);
    const double ratio = emscripten_get_device_pixel_ratio();
    const int pw = std::max(1, static_cast<int>(std::lround(cw * ratio)));
    const int ph = std::max(1, static_cast<int>(std::lround(ch * ratio)));
    if (pw != pixelWidth || ph != pixelHeight || cw != cssWidth || ch != cssHeight) {
        cssWidth = cw;
        cssHeight = ch;
        // SDL sizes the canvas's pixels to the window size times the pixel ratio (the drawing size
        // below); the page's style keeps its size on the screen.
        SDL_SetWindowSize(window, std::max(1, static_cast<int>(std::lround(cw))),
                          std::max(1, static_cast<int>(std::lround(ch))));
        pixelWidth = pw;
        pixelHeight = ph;
    }
    int w = pw, h = ph;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    engine.screen = {w, h};
}

void WebBackend::Press(float cssX, float cssY) {
    const float sx = cssWidth > 0 ? static_cast<float>(engine.screen.width / cssWidth) : 1;
    const float sy = cssHeight > 0 ? static_cast<float>(engine.screen.height / cssHeight) : 1;
    // Screen points have their origin at the bottom-left.
    engine.input.Queue(
        {InputEvent::Type::PointerDown, cssX * sx, static_cast<float>(engine.screen.height) - cssY * sy});
}

void WebBackend::Drag(float cssX, float cssY) {
    const float sx = cssWidth > 0 ? static_cast<float>(engine.screen.width / cssWidth) : 1;
    const float sy = cssHeight > 0 ? static_cast<float>(engine.screen.height / cssHeight) : 1;
    engine.input.Queue(
        {InputEvent::Type::PointerMove, cssX * sx, static_cast<float>(engine.screen.height) - cssY * sy});
}

void WebBackend::Release(float cssX, float cssY) {
    const float sx = cssWidth > 0 ? static_cast<float>(engine.screen.width / cssWidth) : 1;
    const float sy = cssHeight > 0 ? static_cast<float>(engine.screen.height / cssHeight) : 1;
    engine.input.Queue(
        {InputEvent::Type::PointerUp, cssX * sx, static_cast<float>(engine.screen.height) - cssY * sy});
}

void WebBackend::Back() {
    engine.input.Queue({InputEvent::Type::BackKey, 0, 0});
}

void WebBackend::FirstGesture(bool byTouch) {
    if (gestured && !byTouch) return;
    // Sound at the first gesture of any kind; fullscreen and landscape at the first touch.
    qe_web_first_gesture(byTouch ? 1 : 0);
    gestured = true;
}

void WebBackend::SetVisible(bool nowVisible) {
    if (nowVisible == visible) return;
    visible = nowVisible;
    engine.SetFocus(visible);
    if (speakers) speakers->SetPaused(!visible);
    if (gestured) qe_web_audio_running(visible ? 1 : 0);
    // Leaving the tab may be the last chance: the browser can end a hidden page without notice.
    if (!visible) WebStore::PersistIfChanged();
}

void WebBackend::Frame() {
    const double start = emscripten_get_now();
    const double dt = (start - lastNow) / 1000.0;
    lastNow = start;
    // SDL's own queue only carries what SDL saw of the canvas; the pointer comes from the callbacks.
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
    }
    FitCanvas();
    if (beforeFrame) beforeFrame(frames);
    engine.RunFrame(dt);
    // A still screen is not drawn again: the canvas keeps showing the last frame drawn into it.
    if (engine.ScreenChanged(engine.screen.width, engine.screen.height)) {
        engine.Render(renderer, engine.screen.width, engine.screen.height);
        SDL_RenderPresent(renderer);
        ++drawnFrames;
    }
    WebStore::PersistIfChanged();
    ++frames;
    lastFrameMs = emscripten_get_now() - start;
    // About a second of frames at 60 per second.
    averageFrameMs = frames == 1 ? lastFrameMs : averageFrameMs + (lastFrameMs - averageFrameMs) / 60.0;
}

}  // namespace qe
