/*
 * Encodes an RGBA picture to PNG bytes in memory. EncodePng checks the picture, wraps its pixels
 * in an SDL surface without copying them, and lets SDL_image write into a custom stream whose
 * callbacks append to the result vector. Failures give an empty vector.
 */
#include "Engine/Platform/PngEncoder.h"

#include <SDL.h>
#include "Engine/Core/Log.h"
#include "Engine/Platform/ImageLibrary.h"

namespace qe {

namespace {

constexpr int kMaxSide = 16384;

// SDL has no growing memory stream: this one appends every write to a byte vector.
size_t AppendWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(rw->hidden.unknown.data1);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    // SDL counts in objects of size bytes, so size * count bytes are stored but count is returned.
    out->insert(out->end(), bytes, bytes + size * count);
    return count;
}

Sint64 NoSeek(SDL_RWops*, Sint64, int) {
    return -1;
}
Sint64 NoSize(SDL_RWops*) {
    return -1;
}
size_t NoRead(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}
int CloseRw(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const Image& image) {
    if (image.Empty() || image.width > kMaxSide || image.height > kMaxSide) return {};
    const size_t expected = static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4;
    // The surface borrows this buffer and trusts the dimensions, so a shorter one would be read
    // past its end.
    if (image.pixels.size() != expected) return {};
    const ImageLibrary* images = ImageLibrary::Get();
    if (!images) return {};

    // SDL only reads the pixels; the cast is for its C signature.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.pixels.data()), image.width,
                                           image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error("Platform", std::string("PNG encoding: ") + SDL_GetError());
        return {};
    }
    std::vector<std::uint8_t> out;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        SDL_FreeSurface(surface);
        return {};
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = NoSize;
    rw->seek = NoSeek;
    rw->read = NoRead;
    rw->write = AppendWrite;
    rw->close = CloseRw;
    rw->hidden.unknown.data1 = &out;
    // The final 1 makes SDL_image close the stream, which runs CloseRw and frees rw; freeing it
    // here as well would be a double free. The stream only points at out, which must stay alive
    // until this returns.
    const int result = images->savePngRw(surface, rw, 1);
    SDL_FreeSurface(surface);
    if (result != 0) {
        Log::Error("Platform", std::string("PNG encoding: ") + SDL_GetError());
        return {};
    }
    return out;
}

}  // namespace qe
