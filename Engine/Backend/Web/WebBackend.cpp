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
}

namespace qe {

namespace {

constexpr const char* kCanvas = "#canvas";

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    auto& b = *static_cast<WebBackend*>(user);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        const auto x = static_cast<float>(t.targetX), y = static_cast<float>(t.targetY);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART && b.touchId < 0 && !b.mouseDown) {
            b.touchId = t.identifier;
            b.Press(x, y);
        } else if (t.identifier == b.touchId) {
            if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                b.Drag(x, y);
            } else if (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
                b.touchId = -1;
                b.Release(x, y);
            }
        }
    }
    if (type == EMSCRIPTEN_EVENT_TOUCHEND) b.FirstGesture(true);
    // Taken: no scrolling, zooming, pull-to-refresh or mouse events made up from the touch.
    return EM_TRUE;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    auto& b = *static_cast<WebBackend*>(user);
    if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    const auto x = static_cast<float>(e->targetX), y = static_cast<float>(e->targetY);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && b.touchId < 0 && !b.mouseDown) {
        b.mouseDown = true;
        b.Press(x, y);
    } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE && b.mouseDown) {
        b.Drag(x, y);
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && b.mouseDown) {
        b.mouseDown = false;
        b.Release(x, y);
        b.FirstGesture(false);
    }
    return EM_TRUE;
}

EM_BOOL OnKey(int, const EmscriptenKeyboardEvent* e, void* user) {
    auto& b = *static_cast<WebBackend*>(user);
    if (std::string(e->key) == "Escape" && !e->repeat) {
        b.Back();
        b.FirstGesture(false);
        return EM_TRUE;
    }
    return EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    static_cast<WebBackend*>(user)->SetVisible(!e->hidden);
    return EM_FALSE;
}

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
    // Registered after SDL's own: the same events on the same element go to these instead.
    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(kCanvas, this, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, OnVisibility);
    speakers = std::make_unique<AudioDevice>(*engine.audio);
    engine.onMoveToBackground = nullptr;  // a page cannot send itself away
}

WebBackend::~WebBackend() {
    emscripten_cancel_main_loop();
    emscripten_html5_remove_all_event_listeners();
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
    engine.Render(renderer, engine.screen.width, engine.screen.height);
    SDL_RenderPresent(renderer);
    WebStore::PersistIfChanged();
    ++frames;
    lastFrameMs = emscripten_get_now() - start;
    // About a second of frames at 60 per second.
    averageFrameMs = frames == 1 ? lastFrameMs : averageFrameMs + (lastFrameMs - averageFrameMs) / 60.0;
}

}  // namespace qe
