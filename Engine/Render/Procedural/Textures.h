#pragma once
// Generated textures of the world: ground, grass, skies and star layers. The ground and star layers
// tile seamlessly in x and y, the grass band and water in x, so meshes can repeat them with uv in
// world units. Every texture is a pure function of its arguments.
#include <cstdint>

#include <cstddef>  // before Image.h, which uses size_t without including it

#include "Engine/Core/Image.h"
#include "Engine/Render/Procedural/Color.h"

namespace qe::Procedural {

// A square tile of warm earth with a low-contrast grain and a few small pebbles; one tile is one world
// unit, pxPerUnit pixels on a side. Tiles in x and y.
Image EarthGrain(int pxPerUnit, std::uint32_t seed);

// The grass strip along the ground's surface: a light lip on the top row, grass in the middle and a
// darker, gently wavy lower edge. widthPx is one tile (one world unit along the surface). Tiles in x.
Image GrassBand(int widthPx, int heightPx, std::uint32_t seed);

// A smooth vertical gradient, lightly dithered so large skies show no bands.
Image VerticalGradient(int width, int height, Rgba top, Rgba bottom);
// The house sky: a little deeper at the top and paler towards the horizon around the given colour.
Image SkyGradient(int width, int height, Rgba sky);

// White on transparent, for layers that the renderer tints: alpha runs from alphaTop to alphaBottom
// (each 0..1) down the picture.
Image AlphaRamp(int width, int height, float alphaTop, float alphaBottom);

// White star dots of varied size and brightness on transparent; `count` stars; tiles in x and y.
Image StarField(int width, int height, int count, std::uint32_t seed);

}  // namespace qe::Procedural
