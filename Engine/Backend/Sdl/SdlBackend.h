#pragma once
// The desktop: a resizable window, the GPU renderer (software when there is none), the mouse and
// first finger as the primary pointer, Escape as the back key, and frames paced by sleeping. A frame
// that would show nothing new is not drawn, and a still screen rests the loop (FramePacer).
#include <functional>
#include <string>
#include <vector>

#include "Engine/Render/TileMask.h"

struct SDL_Window;
struct SDL_Renderer;

namespace qe {

class Engine;

class SdlBackend {
public:
    // fitToDisplay: shrink the window (shape kept) when the desktop is smaller than width x height;
    // otherwise a window larger than the display is not opened (Refusal() says why).
    SdlBackend(Engine& engine, int width, int height, const std::string& title, bool fitToDisplay = false);
    ~SdlBackend();
    bool Ok() const { return window && renderer; }
    // Why the exact size asked for was not opened ("WxH is larger than the display (WxH)"); empty
    // when it was, or when the window failed for another reason.
    const std::string& Refusal() const { return refusal; }
    SDL_Window* Window() const { return window; }

    // Runs until the window closes or the engine asks to quit; `maxFrames` > 0 stops after that many.
    void Run(long long maxFrames = 0, const std::function<void(long long frame)>& beforeFrame = nullptr);
    bool PumpEvents();  // false when the window was closed
    // Draws and presents the frame.
    void Present();
    // Presents only when the screen would change; false when the frame was left undrawn.
    bool PresentIfChanged();
    bool usingSoftwareRenderer = false;
    // On the software renderer, draw and present only the parts of the window that changed.
    bool presentChangesOnly = true;
    // Let the loop rest while the screen stands still; off when input comes from a script keyed on
    // frame numbers (a replay), whose frames must stay frames of the frame rate.
    bool restWhenStill = true;
    long long presentedPixels = 0;         // sent to the display so far
    std::vector<PixelBox> presentedBoxes;  // what the last drawn frame sent to the display
    std::string rendererName;
    long long presentedFrames = 0;
    long long skippedFrames = 0;
    // Called right after the first frame reached the screen (start-up timing).
    std::function<void()> onFirstPresent;

private:
    Engine& engine;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    long long fingerId = -1;
    long long eventsSeen = 0;  // window and input events taken from SDL: any ends a rest
    bool videoStarted = false;
    std::string refusal;
};

}  // namespace qe
