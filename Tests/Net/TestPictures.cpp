#include "Tests/Net/TestPictures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <vector>

namespace qe::test {
namespace {

std::uint32_t Crc32(const std::string& data, size_t from, size_t count) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = from; i < from + count; ++i) {
        crc ^= static_cast<std::uint8_t>(data[i]);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void PutBe32(std::string& s, size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        s[at + i] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
}

template <typename Save>
std::string Encode(int width, int height, Save save) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return {};
    for (int y = 0; y < height; ++y) {
        auto* row = static_cast<std::uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
        for (int x = 0; x < width; ++x) {
            const auto p = TestPixel(x, y);
            for (int c = 0; c < 4; ++c)
                row[x * 4 + c] = p[c];
        }
    }
    std::vector<char> buffer(static_cast<size_t>(width) * height * 8 + 64 * 1024);
    SDL_RWops* out = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    std::string encoded;
    if (out != nullptr && save(surface, out) == 0) {
        encoded.assign(buffer.data(), static_cast<size_t>(SDL_RWtell(out)));
    }
    if (out != nullptr) SDL_RWclose(out);
    SDL_FreeSurface(surface);
    return encoded;
}

}  // namespace

std::array<std::uint8_t, 4> TestPixel(int x, int y) {
    return {static_cast<std::uint8_t>(40 * x + 10), static_cast<std::uint8_t>(60 * y + 5),
            static_cast<std::uint8_t>(200 - 30 * x), static_cast<std::uint8_t>(255 - 50 * ((x + y) % 4))};
}

std::string MakePng(int width, int height) {
    return Encode(width, height, [](SDL_Surface* s, SDL_RWops* out) { return IMG_SavePNG_RW(s, out, 0); });
}

std::string MakeJpeg(int width, int height) {
    return Encode(width, height,
                  [](SDL_Surface* s, SDL_RWops* out) { return IMG_SaveJPG_RW(s, out, 0, 95); });
}

bool SetPngSize(std::string& png, std::uint32_t width, std::uint32_t height) {
    // Signature, then the IHDR chunk: length, type, 13 bytes of data, checksum over type and data.
    if (png.size() < 33 || png.compare(12, 4, "IHDR") != 0) return false;
    PutBe32(png, 16, width);
    PutBe32(png, 20, height);
    PutBe32(png, 29, Crc32(png, 12, 17));
    return true;
}

bool SetJpegSize(std::string& jpeg, std::uint16_t width, std::uint16_t height) {
    for (size_t i = 2; i + 9 < jpeg.size(); ++i) {
        const auto marker = static_cast<std::uint8_t>(jpeg[i + 1]);
        if (static_cast<std::uint8_t>(jpeg[i]) == 0xFF && (marker == 0xC0 || marker == 0xC2)) {
            jpeg[i + 5] = static_cast<char>(height >> 8);
            jpeg[i + 6] = static_cast<char>(height & 0xFF);
            jpeg[i + 7] = static_cast<char>(width >> 8);
            jpeg[i + 8] = static_cast<char>(width & 0xFF);
            return true;
        }
    }
    return false;
}

}  // namespace qe::test
