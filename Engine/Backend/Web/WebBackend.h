#pragma once
// The phone browser: the page's canvas at the device's pixel ratio, the browser's animation frame
// driving the frame loop, the first finger and the mouse as the primary pointer, the back gesture
// and Escape as the back key, the tab's visibility as focus, and sound once the player first
// touches the page (browsers keep it silent before).
#include <functional>
#include <memory>

struct SDL_Window;
struct SDL_Renderer;

namespace qe {

class Engine;
class AudioDevice;

class WebBackend {
public:
    explicit WebBackend(Engine& engine);
    ~WebBackend();
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;
    bool Ok() const { return window && renderer; }

    // Hands the frame loop to the browser and returns at once; `beforeFrame` runs before each frame.
    void Start(std::function<void(long long frame)> beforeFrame);

    // The back gesture (from the page's history) and the tab's visibility (from the page).
    void Back();
    void SetVisible(bool visible);

    long long Frames() const { return frames; }
    long long DrawnFrames() const { return drawnFrames; }
    // Milliseconds of processor time of the last frame (game, drawing and store) and their
    // average over the last second of frames.
    double LastFrameMs() const { return lastFrameMs; }
    double AverageFrameMs() const { return averageFrameMs; }

    // From the page's listeners, in CSS pixels from the canvas's top-left corner: the first finger
    // or the mouse's left button.
    void Press(float cssX, float cssY);
    void Drag(float cssX, float cssY);
    void Release(float cssX, float cssY);
    void FirstGesture(bool byTouch);

private:
    static void FrameThunk(void* self);
    void Frame();
    void FitCanvas();

    Engine& engine;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<AudioDevice> speakers;
    std::function<void(long long)> beforeFrame;
    long long frames = 0;
    long long drawnFrames = 0;
    double lastNow = 0;
    double lastFrameMs = 0, averageFrameMs = 0;
    double cssWidth = 0, cssHeight = 0;
    int pixelWidth = 0, pixelHeight = 0;
    bool gestured = false;
    bool visible = true;
};

}  // namespace qe
