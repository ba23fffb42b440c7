#pragma once
// A straight-alpha RGBA8 colour, the pixel type of every procedural picture.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace qe::Procedural {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    // 0xRRGGBB with a separate alpha, so palette entries read like the design notes.
    static constexpr Rgba Hex(std::uint32_t rgb, std::uint8_t alpha = 255) {
        return {static_cast<std::uint8_t>((rgb >> 16) & 0xFF), static_cast<std::uint8_t>((rgb >> 8) & 0xFF),
                static_cast<std::uint8_t>(rgb & 0xFF), alpha};
    }
    constexpr bool operator==(const Rgba&) const = default;

    // The same colour with its alpha scaled by f (0..1).
    Rgba Faded(float f) const {
        return {r, g, b, ToByte(static_cast<float>(a) * std::clamp(f, 0.0f, 1.0f) / 255.0f)};
    }
    // Lighter (f > 0) or darker (f < 0) by mixing towards white or black; alpha is kept.
    Rgba Shaded(float f) const {
        const float t = std::clamp(std::fabs(f), 0.0f, 1.0f);
        const float target = f > 0 ? 255.0f : 0.0f;
        auto mix = [&](std::uint8_t c) { return ToByte((c + (target - c) * t) / 255.0f); };
        return {mix(r), mix(g), mix(b), a};
    }

    static std::uint8_t ToByte(float unit) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(unit, 0.0f, 1.0f) * 255.0f));
    }
};

// Blend from a (t = 0) to b (t = 1). Colours mix weighted by their alpha, so fading towards a
// transparent colour never darkens the edge.
inline Rgba Lerp(Rgba a, Rgba b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float wa = static_cast<float>(a.a) * (1.0f - t), wb = static_cast<float>(b.a) * t;
    const float alpha = wa + wb;
    auto mix = [&](std::uint8_t x, std::uint8_t y) {
        if (alpha <= 0) return static_cast<std::uint8_t>(std::lround(x + (static_cast<float>(y) - x) * t));
        return static_cast<std::uint8_t>(std::lround((x * wa + y * wb) / alpha));
    };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), static_cast<std::uint8_t>(std::lround(alpha))};
}

}  // namespace qe::Procedural
