// Pictures blended straight into a software screen's pixels must come out exactly as SDL's own
// copy blends them: every alpha, colours at their ends, copies that reach past the edges, and
// screens with and without alpha.
#include "Engine/Render/SoftwareCanvas.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace qe {
namespace {

constexpr int kW = 256, kH = 12;

// Every alpha across; down, colours from the ends of the range and in between.
std::uint32_t PicturePixel(int x, int y) {
    const auto u = static_cast<std::uint32_t>(x), v = static_cast<std::uint32_t>(y);
    const std::uint32_t ends[4] = {0, 255, 1, 254};
    const std::uint32_t c0 = y < 4 ? ends[y] : (u * 7 + v * 61) & 255;
    const std::uint32_t c1 = y < 4 ? ends[3 - y] : (u * 13 + v * 200) & 255;
    const std::uint32_t c2 = (255 - u + v * 37) & 255;
    return u << 24 | c0 << 16 | c1 << 8 | c2;
}

// What lies under: colours, and a top byte that is alpha or padding, all over the range.
std::uint32_t ScreenPixel(int x, int y) {
    const auto u = static_cast<std::uint32_t>(x), v = static_cast<std::uint32_t>(y);
    return ((u * 3 + v * 50) & 255) << 24 | ((u * 5 + v * 90) & 255) << 16 | ((255 - u * 3 + v) & 255) << 8 |
           ((u + v * 111) & 255);
}

TEST(SoftwareCanvasTest, BlendsEveryPixelAsSdlsCopyDoes) {
    struct Formats {
        const char* what;
        Uint32 picture, screen;
    };
    const Formats formats[] = {
        {"ARGB onto a window without alpha", SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888},
        {"ARGB onto ARGB", SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ARGB8888},
        {"ABGR onto a window without alpha", SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_BGR888},
        {"ABGR onto ABGR", SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_ABGR8888},
    };
    struct Place {
        int x, y;
    };
    // Inside, past the top-left corner, past the bottom-right one.
    const Place places[] = {{0, 0}, {-37, -5}, {29, 7}};
    for (const Formats& f : formats) {
        SCOPED_TRACE(f.what);
        EXPECT_TRUE(SoftwareCanvas::AgreesWithSdl(f.picture, f.screen)) << "the window would use SDL's blend";
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, f.picture);
        SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, f.screen);
        ASSERT_TRUE(picture && screen);
        ASSERT_EQ(picture->pitch, kW * 4);
        ASSERT_EQ(screen->pitch, kW * 4);
        auto* from = static_cast<std::uint32_t*>(picture->pixels);
        auto* sdl = static_cast<std::uint32_t*>(screen->pixels);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                from[y * kW + x] = PicturePixel(x, y);
        SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
        for (int alpha : {255, 254, 204, 153, 128, 1, 0}) {
            for (const Place& at : places) {
                SCOPED_TRACE(testing::Message() << "alpha " << alpha << " at " << at.x << "," << at.y);
                std::vector<std::uint32_t> ours(static_cast<size_t>(kW) * kH);
                for (int y = 0; y < kH; ++y)
                    for (int x = 0; x < kW; ++x)
                        ours[static_cast<size_t>(y * kW + x)] = sdl[y * kW + x] = ScreenPixel(x, y);
                SDL_SetSurfaceAlphaMod(picture, static_cast<Uint8>(alpha));
                SDL_Rect dst{at.x, at.y, kW, kH};
                ASSERT_EQ(SDL_BlitSurface(picture, nullptr, screen, &dst), 0);
                const SoftwareCanvas canvas{ours.data(), kW, kW, kH, screen->format->Amask != 0};
                canvas.Blend(BlendPicture::Make(from, kW, kH, static_cast<std::uint8_t>(alpha)), at.x, at.y);
                int first = -1;
                for (int i = 0; i < kW * kH && first < 0; ++i)
                    if (ours[static_cast<size_t>(i)] != sdl[i]) first = i;
                EXPECT_EQ(first, -1) << "first differing pixel " << (first % kW) << "," << (first / kW)
                                     << ": ours " << std::hex << ours[static_cast<size_t>(std::max(first, 0))]
                                     << ", SDL's " << sdl[std::max(first, 0)];
            }
        }
        SDL_FreeSurface(picture);
        SDL_FreeSurface(screen);
    }
}

}  // namespace
}  // namespace qe
