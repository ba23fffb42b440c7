#include "Engine/Platform/ImageLibrary.h"

#include <atomic>
#include <mutex>
#include <string>

#include "Engine/Core/Log.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

namespace qe {
namespace {

std::atomic<bool> loaded{false};

bool Open(ImageLibrary& lib, std::string& why) {
#ifdef __EMSCRIPTEN__
    // The browser build links it into the page's code.
    lib.loadTypedRw = &IMG_LoadTyped_RW;
    lib.savePngRw = &IMG_SavePNG_RW;
    (void)why;
    return true;
#else
    // Debian's runtime package names it by its ABI version.
    void* library = dlopen("libSDL2_image-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* error = dlerror();
        why = error ? error : "libSDL2_image-2.0.so.0 not found";
        return false;
    }
    // Kept open: unloading it after its libraries' constructors ran is not safe.
    lib.loadTypedRw = reinterpret_cast<decltype(lib.loadTypedRw)>(dlsym(library, "IMG_LoadTyped_RW"));
    lib.savePngRw = reinterpret_cast<decltype(lib.savePngRw)>(dlsym(library, "IMG_SavePNG_RW"));
    if (!lib.loadTypedRw || !lib.savePngRw) {
        why = "libSDL2_image-2.0.so.0 lacks a call the game needs";
        return false;
    }
    return true;
#endif
}

}  // namespace

const ImageLibrary* ImageLibrary::Get() {
    static std::once_flag once;
    static ImageLibrary library;
    static bool ready = false;
    std::call_once(once, [] {
        std::string why;
        ready = Open(library, why);
        if (!ready) Log::Error("Platform", "the picture library could not be opened: " + why);
        loaded = true;
    });
    return ready ? &library : nullptr;
}

bool ImageLibrary::IsLoaded() {
    return loaded;
}

}  // namespace qe
