#include "Engine/Render/SoftwareCanvas.h"

#include <SDL.h>

#include <algorithm>

namespace qe {

namespace {

constexpr std::uint32_t kPair = 0x00FF00FFu;  // the first and third channel, worked out side by side

// x / 255 in each of the two 16-bit halves (each at most 255 * 255), exactly.
std::uint32_t Div255Pair(std::uint32_t x) {
    return ((x + 0x00010001u + ((x >> 8) & kPair)) >> 8) & kPair;
}

}  // namespace

BlendPicture BlendPicture::Make(const std::uint32_t* pixels, int width, int height, std::uint8_t alpha) {
    BlendPicture p;
    p.width = std::max(0, width);
    p.height = std::max(0, height);
    p.alpha = alpha;
    const size_t n = static_cast<size_t>(p.width) * static_cast<size_t>(p.height);
    p.pixels.assign(pixels, pixels + n);
    if (alpha == 255) return p;
    // SDL scales the alpha by the copy's, then the colour by that alpha, each rounded down.
    for (std::uint32_t& s : p.pixels) {
        const std::uint32_t a = (s >> 24) * alpha / 255;
        std::uint32_t out = (255 - a) << 24;
        for (int shift = 0; shift < 24; shift += 8)
            out |= (((s >> shift) & 0xFF) * a / 255) << shift;
        s = out;
    }
    return p;
}

namespace {

// SDL's per-pixel blend of a copy without an alpha of its own: clear pixels are left, opaque ones
// copied, the rest weighted by alpha / 256 on each side, the top byte too.
std::uint32_t BlendOpaqueCopy(std::uint32_t s, std::uint32_t d) {
    const std::uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    const std::uint32_t ia = 255 - a;
    const std::uint32_t pair = (((s & kPair) * a >> 8) & kPair) + (((d & kPair) * ia >> 8) & kPair);
    const std::uint32_t mid = (((s >> 8) & 0xFF) * a >> 8) + (((d >> 8) & 0xFF) * ia >> 8);
    const std::uint32_t top = (a * 255 >> 8) + ((d >> 24) * ia >> 8);
    return pair | mid << 8 | top << 24;
}

// Under a copy's alpha: the colour already scaled, plus what is left of the pixel under it.
std::uint32_t BlendUnderAlpha(std::uint32_t s, std::uint32_t d, bool keepsAlpha) {
    const std::uint32_t ia = s >> 24;
    if (ia == 255) return keepsAlpha ? d : d & 0x00FFFFFFu;
    std::uint32_t out =
        (s & 0x00FFFFFFu) + (Div255Pair((d & kPair) * ia) | ((d >> 8) & 0xFF) * ia / 255 << 8);
    if (keepsAlpha) out |= ((255 - ia) + (d >> 24) * ia / 255) << 24;
    return out;
}

}  // namespace

void SoftwareCanvas::Blend(const BlendPicture& picture, int x, int y) const {
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + picture.width, width), y1 = std::min(y + picture.height, height);
    if (x1 <= x0 || y1 <= y0 || !pixels) return;
    const int n = x1 - x0;
    for (int row = y0; row < y1; ++row) {
        const std::uint32_t* src = picture.pixels.data() +
                                   static_cast<size_t>(row - y) * static_cast<size_t>(picture.width) +
                                   (x0 - x);
        std::uint32_t* dst = pixels + static_cast<size_t>(row) * static_cast<size_t>(pitch) + x0;
        if (picture.alpha == 255) {
            for (int i = 0; i < n; ++i)
                dst[i] = BlendOpaqueCopy(src[i], dst[i]);
        } else {
            for (int i = 0; i < n; ++i)
                dst[i] = BlendUnderAlpha(src[i], dst[i], keepsAlpha);
        }
    }
}

void SoftwareCanvas::Wash(const BlendPicture& colour, const PixelBox& box) const {
    const PixelBox b{std::max(box.x0, 0), std::max(box.y0, 0), std::min(box.x1, width),
                     std::min(box.y1, height)};
    if (b.Empty() || !pixels || colour.pixels.empty()) return;
    const std::uint32_t s = colour.pixels[0];
    for (int row = b.y0; row < b.y1; ++row) {
        std::uint32_t* dst = pixels + static_cast<size_t>(row) * static_cast<size_t>(pitch);
        if (colour.alpha == 255) {
            for (int x = b.x0; x < b.x1; ++x)
                dst[x] = BlendOpaqueCopy(s, dst[x]);
        } else {
            for (int x = b.x0; x < b.x1; ++x)
                dst[x] = BlendUnderAlpha(s, dst[x], keepsAlpha);
        }
    }
}

bool SoftwareCanvas::AgreesWithSdl(std::uint32_t pictureFormat, std::uint32_t canvasFormat) {
    // Every alpha across, a few colours and pixels under them down; each of SDL's ways for a copy's
    // alpha: none, some, almost none.
    constexpr int kW = 256, kH = 6;
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, pictureFormat);
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, canvasFormat);
    bool agrees = picture && canvas && picture->pitch == kW * 4 && canvas->pitch == kW * 4;
    std::vector<std::uint32_t> under(static_cast<size_t>(kW) * kH), ours;
    for (std::uint8_t alpha : {255, 204, 1}) {
        if (!agrees) break;
        auto* from = static_cast<std::uint32_t*>(picture->pixels);
        auto* onto = static_cast<std::uint32_t*>(canvas->pixels);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const auto u = static_cast<std::uint32_t>(x), v = static_cast<std::uint32_t>(y);
                from[y * kW + x] = u << 24 | ((u * 7 + v * 61) & 255) << 16 |
                                   ((u * 13 + 200 * v) & 255) << 8 | ((255 - u + v * 37) & 255);
                under[static_cast<size_t>(y * kW + x)] = onto[y * kW + x] =
                    ((u * 3 + v * 50) & 255) << 24 | ((u * 5 + v * 90) & 255) << 16 |
                    ((255 - u * 3 + v) & 255) << 8 | ((u + v * 111) & 255);
            }
        SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceAlphaMod(picture, alpha);
        SDL_Rect at{0, 0, kW, kH};
        agrees = SDL_BlitSurface(picture, nullptr, canvas, &at) == 0;
        ours = under;
        const SoftwareCanvas mine{ours.data(), kW, kW, kH, canvas->format->Amask != 0};
        mine.Blend(BlendPicture::Make(from, kW, kH, alpha), 0, 0);
        agrees = agrees && std::equal(ours.begin(), ours.end(), onto);
    }
    if (picture) SDL_FreeSurface(picture);
    if (canvas) SDL_FreeSurface(canvas);
    return agrees;
}

}  // namespace qe
