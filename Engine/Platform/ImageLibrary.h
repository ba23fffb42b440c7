#pragma once
// SDL_image, opened the first time a picture is decoded or a PNG is written (a house-ad picture, a
// screenshot, a share). Linked directly, it and the TIFF, WebP, JPEG and PNG libraries it pulls in
// would be mapped at every launch, before the first frame, though most runs never use them.
#include <SDL_image.h>

namespace qe {

struct ImageLibrary {
    decltype(&::IMG_LoadTyped_RW) loadTypedRw = nullptr;
    decltype(&::IMG_SavePNG_RW) savePngRw = nullptr;

    // The library with both calls found, opened on the first call and kept for the process's life;
    // null, logged once, when it cannot be opened.
    static const ImageLibrary* Get();
    // Whether this process has tried to open it yet (start-up checks).
    static bool IsLoaded();
};

}  // namespace qe
