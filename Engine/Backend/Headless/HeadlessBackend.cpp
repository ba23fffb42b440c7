/*
 * Steps the engine by a constant frame time and draws only when a picture is asked for. The
 * constructor sets the engine's screen size, which Capture later uses as the picture size. Capture
 * runs no frame itself, so it shows the state left by the last RunFrame, and Screenshot encodes
 * and writes that picture.
 */
#include "Engine/Backend/Headless/HeadlessBackend.h"

#include <SDL.h>

#include "Engine/Audio/AudioMixer.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/Log.h"
#include "Engine/Platform/FileWriter.h"
#include "Engine/Platform/PngEncoder.h"
#include "Engine/Render/RenderSystem.h"

namespace qe {

HeadlessBackend::HeadlessBackend(Engine& e, int width, int height, double frame)
    : engine(e), frameSeconds(frame) {
    engine.screen = {width, height};
}

void HeadlessBackend::RunFrame() {
    engine.RunFrame(frameSeconds);
    // No device: the mixer follows the virtual clock, so sounds end when their time is up.
    engine.audio().Advance(frameSeconds);
}

void HeadlessBackend::RunFrames(int count) {
    // Tested before each frame, so a quit requested in frame 3 of 10 still finishes that frame.
    for (int i = 0; i < count && !engine.quitRequested; ++i)
        RunFrame();
}

Image HeadlessBackend::Capture() {
    Image out;
    int w = engine.screen.width, h = engine.screen.height;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error("render", std::string("no offscreen surface: ") + SDL_GetError());
        return out;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (!r) {
        Log::Error("render", std::string("no software renderer: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return out;
    }
    engine.Render(r, w, h);
    SDL_RenderPresent(r);
    out.Resize(w, h);
    // Copied row by row because the surface's pitch may exceed the four bytes per pixel.
    for (int y = 0; y < h; ++y)
        SDL_memcpy(out.At(0, y), static_cast<Uint8*>(surface->pixels) + y * surface->pitch,
                   static_cast<size_t>(w) * 4);
    // The engine lets go of the renderer before it is destroyed; the surface goes last because the
    // renderer draws into it.
    engine.render().ReleaseRenderer(r);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
    return out;
}

bool HeadlessBackend::Screenshot(const std::string& pngPath) {
    Image img = Capture();
    if (img.Empty()) return false;
    const std::vector<std::uint8_t> png = EncodePng(img);
    if (png.empty()) {
        Log::Error("render", "could not encode the screenshot for " + pngPath);
        return false;
    }
    return WriteFileAt(pngPath, png);
}

}  // namespace qe
