#include "Engine/Backend/Sdl/RendererChoice.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

#include "Engine/Core/Log.h"

namespace qe {

namespace {

constexpr const char* kLog = "window";

bool HasRenderNode() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("renderD", 0) != 0) continue;
        const int fd = ::open(entry.path().c_str(), O_RDWR | O_CLOEXEC);
        if (fd >= 0) {
            ::close(fd);
            return true;
        }
    }
    return false;
}

// Asks the X server through the Xlib SDL already loaded (nothing new is loaded for it).
bool XServerOffersDirectRendering(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!xlib) return false;
    using QueryExtension = int (*)(void*, const char*, int*, int*, int*);
    auto query = reinterpret_cast<QueryExtension>(dlsym(xlib, "XQueryExtension"));
    bool offered = false;
    if (query) {
        int opcode = 0, event = 0, error = 0;
        void* display = info.info.x11.display;
        offered = query(display, "DRI3", &opcode, &event, &error) ||
                  query(display, "DRI2", &opcode, &event, &error);
    }
    dlclose(xlib);
    return offered;
}

// While alive, X errors are counted instead of ending the process (Xlib's default): a broken OpenGL
// driver answers the first context SDL makes with one. Through the Xlib SDL already loaded.
class XErrorTrap {
public:
    explicit XErrorTrap(SDL_Window* window) {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
        xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
        if (!xlib) return;
        setHandler = reinterpret_cast<SetHandler>(dlsym(xlib, "XSetErrorHandler"));
        sync = reinterpret_cast<Sync>(dlsym(xlib, "XSync"));
        display = info.info.x11.display;
        errors = 0;
        if (setHandler) previous = setHandler(&Count);
    }
    ~XErrorTrap() {
        if (setHandler) setHandler(previous);
        if (xlib) dlclose(xlib);
    }
    XErrorTrap(const XErrorTrap&) = delete;
    XErrorTrap& operator=(const XErrorTrap&) = delete;
    // Errors so far, after the server has answered everything sent.
    int Errors() {
        if (sync && display) sync(display, 0);
        return errors;
    }

private:
    using Handler = int (*)(void*, void*);
    using SetHandler = Handler (*)(Handler);
    using Sync = int (*)(void*, int);
    static int Count(void*, void*) {
        ++errors;
        return 0;
    }
    static inline int errors = 0;
    void* xlib = nullptr;
    void* display = nullptr;
    SetHandler setHandler = nullptr;
    Sync sync = nullptr;
    Handler previous = nullptr;
};

// A renderer made by index or flags, dropped again when the X server reported errors meanwhile.
SDL_Renderer* TryRenderer(SDL_Window* window, int index, Uint32 flags) {
    XErrorTrap trap(window);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, index, flags);
    if (trap.Errors() > 0) {
        if (renderer) SDL_DestroyRenderer(renderer);
        SDL_SetError("the display server refused the renderer's context");
        return nullptr;
    }
    return renderer;
}

// True when an OpenGL renderer is backed by a processor-emulated device after all.
bool RunsOnEmulatedGpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || SDL_strncmp(info.name, "opengl", 6) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return false;
    const char* name = reinterpret_cast<const char*>(getString(0x1F01));  // GL_RENDERER
    if (!name) return false;
    return SDL_strstr(name, "llvmpipe") || SDL_strstr(name, "softpipe") ||
           SDL_strstr(name, "Software Rasterizer");
}

// The index of SDL's renderer of this name, or -1.
int DriverIndex(const char* name) {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name && SDL_strcasecmp(info.name, name) == 0)
            return i;
    }
    return -1;
}

std::string NameOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && info.name ? info.name : "";
}

}  // namespace

bool HasRealGpu(SDL_Window* window) {
    return HasRenderNode() && XServerOffersDirectRendering(window);
}

RendererChoice CreateWindowRenderer(SDL_Window* window) {
    RendererChoice out;
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (asked && *asked) {
        // By index, so that a failure does not make SDL try every other driver on its own.
        const int index = DriverIndex(asked);
        out.renderer = index >= 0 ? TryRenderer(window, index, 0) : nullptr;
        if (!out.renderer)
            Log::Error(kLog, std::string("renderer \"") + asked + "\" " +
                                 (index < 0 ? "is unknown" : std::string("failed: ") + SDL_GetError()) +
                                 "; using the software renderer");
    } else if (HasRealGpu(window)) {
        out.renderer = TryRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (out.renderer && RunsOnEmulatedGpu(out.renderer)) {
            SDL_DestroyRenderer(out.renderer);
            out.renderer = nullptr;
        }
    }
    if (!out.renderer) {
        // The window's own framebuffer, without a hidden GPU renderer underneath.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        const int index = DriverIndex("software");
        out.renderer = SDL_CreateRenderer(window, index, index >= 0 ? 0 : SDL_RENDERER_SOFTWARE);
    }
    if (out.renderer) {
        out.name = NameOf(out.renderer);
        out.software = out.name == "software";
    }
    return out;
}

}  // namespace qe
