#pragma once
// Which SDL renderer a window gets. A processor-emulated OpenGL (Mesa's llvmpipe under a virtual or
// remote display) loads tens of megabytes and a thread per core only to draw slower than SDL's own
// software renderer, so OpenGL is tried only where a real graphics device is present, and never
// once the software renderer serves. SDL_RENDER_DRIVER (the SDL hint) picks a renderer by name.
// Any failure on the way ends in the software renderer.
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace qe {

struct RendererChoice {
    SDL_Renderer* renderer = nullptr;
    bool software = false;
    std::string name;  // SDL's name of the renderer that serves ("software", "opengl", ...)
};

// A graphics device the system can hand to OpenGL: a DRM render node this process may open and,
// under X11, a display server that passes direct rendering through (Xvfb and remote displays do not).
bool HasRealGpu(SDL_Window* window);

// Creates the window's renderer as described above; `renderer` is null only when even the software
// renderer failed.
RendererChoice CreateWindowRenderer(SDL_Window* window);

}  // namespace qe
