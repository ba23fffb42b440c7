#pragma once
// Writes a picture to a PNG file, for the design tools that draw sheets to look at.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <string>

#include "Engine/Core/Image.h"

namespace qarvel {

// False when SDL cannot wrap the pixels or the file cannot be written.
inline bool SavePng(const qe::Image& image, const std::string& path) {
    // SDL only reads the pixels; the cast is for its C signature.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.pixels.data()), image.width,
                                           image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace qarvel
