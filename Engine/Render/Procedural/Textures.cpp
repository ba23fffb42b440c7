/*
 * Builds textures on the CPU in two ways: some are computed pixel by pixel from noise or a
 * vertical blend, others start from a plain ground and have random shapes filled on top. Per-pixel
 * results stay in float on a 0..255 scale until Put rounds them to bytes, so shading and dither
 * act before precision is lost. The sky and alpha ramp both run through VerticalGradient. No state
 * outlives a call: noise and random numbers start from the seed passed in.
 */
#include "Engine/Render/Procedural/Textures.h"

#include <algorithm>
#include <cmath>

#include "Engine/Render/Procedural/Canvas.h"
#include "Engine/Render/Procedural/Noise.h"
#include "Engine/Render/Procedural/Palette.h"

namespace qe::Procedural {

namespace {

// 4x4 ordered dither in (-0.5, 0.5) of one level: breaks up gradient bands deterministically.
float Dither(int x, int y) {
    static constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // Offsets run from -0.46875 to 0.46875 and average zero over a 4x4 cell, so a whole level such
    // as 100 is left alone, while 100.25 rounds up to 101 in 4 of the 16 cells.
    return (static_cast<float>(kBayer[y & 3][x & 3]) + 0.5f) / 16.0f - 0.5f;
}

std::uint8_t Channel(float value255) {
    // Clamping has to come before the cast: noise factors and dither can push a channel past
    // either end, and the byte would wrap.
    return static_cast<std::uint8_t>(std::lround(std::clamp(value255, 0.0f, 255.0f)));
}

// Overwrites the pixel without blending and does no bounds check of its own; the callers' loops
// keep x and y inside the image.
void Put(Image& image, int x, int y, float r, float g, float b, float a) {
    std::uint8_t* p = image.At(x, y);
    p[0] = Channel(r);
    p[1] = Channel(g);
    p[2] = Channel(b);
    p[3] = Channel(a);
}

}  // namespace

Image EarthGrain(int pxPerUnit, std::uint32_t seed) {
    Image image = NewImage(pxPerUnit, pxPerUnit);
    if (image.Empty()) return image;
    const float px = static_cast<float>(pxPerUnit);
    const Rgba base = Palette::kEarth;
    for (int y = 0; y < pxPerUnit; ++y) {
        for (int x = 0; x < pxPerUnit; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / px, v = (static_cast<float>(y) + 0.5f) / px;
            const float mottle = TileFbm(u, v, 3, 3, 3, seed);
            const float strata = TileFbm(u, v, 2, 9, 2, seed + 11u);
            const float grain = TileFbm(u, v, 22, 22, 2, seed + 23u);
            // The weights add up to 0.11, so noise of 1 in all three layers brightens the pixel by
            // 11%. One factor for all three channels keeps the hue.
            const float f = 1.0f + 0.045f * mottle + 0.03f * strata + 0.035f * grain;
            Put(image, x, y, base.r * f, base.g * f, base.b * f, 255);
        }
    }
    // Pebbles: a handful of small, soft-edged specks, darker and lighter, sized in world units so the
    // ground looks the same at every resolution.
    Rng rng(0xEA27ull * 0x100000001ull + seed);
    const int pebbles = 22;
    for (int i = 0; i < pebbles; ++i) {
        // Braces evaluate left to right, so x is drawn before y; as function arguments the order
        // would be up to the compiler, and so would the texture.
        const Vector2 c{rng.Unit() * px, rng.Unit() * px};
        const Vector2 r{rng.Range(0.010f, 0.026f) * px, rng.Range(0.008f, 0.018f) * px};
        const bool dark = rng.Unit() < 0.6f;
        const float alpha = rng.Range(0.3f, 0.5f);
        const Rgba colour = (dark ? base.Shaded(-0.28f) : base.Shaded(0.2f)).Faded(alpha);
        // The test sits after all of this pebble's draws, so skipping one does not shift the
        // random sequence for the rest. At 13 pixels per unit even the widest, 0.026 * 13 = 0.338,
        // is skipped.
        if (r.x < 0.35f) continue;  // below a pixel: it would only add noise
        FillTiled(image, Ellipse(c, r), colour);
    }
    return image;
}

Image GrassBand(int widthPx, int heightPx, std::uint32_t seed) {
    Image image = NewImage(widthPx, heightPx);
    if (image.Empty()) return image;
    const float w = static_cast<float>(widthPx), h = static_cast<float>(heightPx);
    const Rgba grass = Palette::kGrass, dark = Palette::kGrassDark, lip = Palette::kGrassLight;
    // At least one full row, so a very low band still shows its lip.
    const float lipRows = std::max(1.0f, h * 0.14f);
    for (int x = 0; x < widthPx; ++x) {
        const float u = (static_cast<float>(x) + 0.5f) / w;
        // Where the darker lower edge begins, wavy along the surface; in rows from the top.
        const float edge = h * (0.70f + 0.07f * TileFbm(u, 0.5f, 5, 1, 2, seed + 5u));
        for (int y = 0; y < heightPx; ++y) {
            const float row = static_cast<float>(y) + 0.5f;
            const float v = row / h;
            const float blades = TileFbm(u, v, 28, 2, 2, seed);
            const float f = 1.0f + 0.04f * blades;
            // Share of this pixel row covered by the lip, which softens its border: at height 16
            // lipRows is 2.24, giving 1, 1, 0.24 and then 0 down the rows.
            const float tLip = std::clamp(lipRows - row + 0.5f, 0.0f, 1.0f);
            const float tDark = std::clamp(row - edge + 0.5f, 0.0f, 1.0f);
            // The dark edge is mixed in last, so it wins where a very low band makes both overlap.
            Rgba c = Lerp(Lerp(grass, lip, tLip), dark, tDark);
            Put(image, x, y, c.r * f, c.g * f, c.b * f, 255);
        }
    }
    return image;
}

Image VerticalGradient(int width, int height, Rgba top, Rgba bottom) {
    Image image = NewImage(width, height);
    if (image.Empty()) return image;
    // The last row lands exactly on the bottom colour; a single row divides by 1 and shows the top
    // colour.
    const float span = static_cast<float>(std::max(1, height - 1));
    for (int y = 0; y < height; ++y) {
        const float t = static_cast<float>(y) / span;
        // Interpolate in float so the dither, not the rounding, decides the in-between levels.
        const float a = top.a + (bottom.a - top.a) * t;
        // Colours are weighted by alpha, so a fully transparent end lends no tint to the visible
        // rows. With both ends transparent the weights are zero, and the plain blend avoids
        // dividing by them.
        auto ch = [&](std::uint8_t p, std::uint8_t q) {
            const float wp = top.a * (1 - t), wq = bottom.a * t;
            return (wp + wq) > 0 ? (p * wp + q * wq) / (wp + wq) : p + (q - p) * t;
        };
        const float r = ch(top.r, bottom.r), g = ch(top.g, bottom.g), b = ch(top.b, bottom.b);
        for (int x = 0; x < width; ++x) {
            // The same offset goes to every channel, so dithering varies brightness rather than
            // hue.
            const float d = Dither(x, y);
            Put(image, x, y, r + d, g + d, b + d, a + (a > 0 && a < 255 ? d : 0));
        }
    }
    return image;
}

Image SkyGradient(int width, int height, Rgba sky) {
    return VerticalGradient(width, height, sky.Shaded(-0.10f), sky.Shaded(0.22f));
}

Image AlphaRamp(int width, int height, float alphaTop, float alphaBottom) {
    const Rgba top = Palette::kWhite.Faded(std::clamp(alphaTop, 0.0f, 1.0f));
    const Rgba bottom = Palette::kWhite.Faded(std::clamp(alphaBottom, 0.0f, 1.0f));
    // Takes over the gradient's row stepping and alpha dither, so a ramp one row high shows
    // alphaTop alone.
    Image image = VerticalGradient(width, height, top, bottom);
    // Colour stays white everywhere; only alpha carries the ramp.
    for (size_t i = 0; i < image.pixels.size(); i += 4) {
        image.pixels[i] = image.pixels[i + 1] = image.pixels[i + 2] = 255;
    }
    return image;
}

Image StarField(int width, int height, int count, std::uint32_t seed) {
    // Transparent white rather than transparent black, so filtered star edges pick up no dark
    // fringe.
    Image image = NewImage(width, height, Palette::kWhite.Faded(0));
    if (image.Empty()) return image;
    // At most about one star per 16 pixels: 64x64 allows 257. A negative count draws none.
    count = std::clamp(count, 0, width * height / 16 + 1);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // Stars grow with the shorter side above 256 pixels, so 512 doubles them, but never shrink
    // below their base size.
    const float scale = std::max(1.0f, std::min(w, h) / 256.0f);
    Rng rng(0x57A25ull * 0x100000001ull + seed);
    // Each star takes the same four draws in the same order, so raising the count adds stars
    // without moving the earlier ones.
    for (int i = 0; i < count; ++i) {
        const Vector2 c{rng.Unit() * w, rng.Unit() * h};
        const float size = rng.Unit();
        const float brightness = rng.Range(0.35f, 1.0f);
        // Most stars are pinpricks; about one in eight is bigger and carries a soft halo.
        const bool bright = size > 0.875f;
        const float r = (bright ? 1.3f : 0.55f + 0.5f * size) * scale;
        // The halo goes down first so that the core is drawn over it.
        if (bright) FillTiled(image, Circle(c, r * 2.4f), Palette::kWhite.Faded(0.22f), r * 2.0f);
        FillTiled(image, Circle(c, r), Palette::kWhite.Faded(brightness));
    }
    return image;
}

}  // namespace qe::Procedural
