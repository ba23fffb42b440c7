/*
 * Names the shared colours as compile-time constants, written as 0xRRGGBB and opaque unless a
 * second argument gives the alpha. Changing a value here recolours whatever uses that name.
 */
#pragma once
// The house colours. Every picture of the game draws from these so that the scenes read as one style.
#include "Engine/Render/Procedural/Color.h"

namespace qe::Procedural::Palette {

inline constexpr Rgba kSky = Rgba::Hex(0x8FD3F4);
inline constexpr Rgba kEarth = Rgba::Hex(0x7A5230);
inline constexpr Rgba kGrass = Rgba::Hex(0x5DBB63);
inline constexpr Rgba kGrassDark = Rgba::Hex(0x3F9448);
inline constexpr Rgba kGrassLight = Rgba::Hex(0x7ACB7F);
// The same value as kWhite under its own name, so the two can be changed apart.
inline constexpr Rgba kBall = Rgba::Hex(0xFFFFFF);
inline constexpr Rgba kBallShade = Rgba::Hex(0xDCE3E8);
inline constexpr Rgba kBallRim = Rgba::Hex(0x9AA5AD);
inline constexpr Rgba kFlagPole = Rgba::Hex(0xB0BEC5);
inline constexpr Rgba kFlag = Rgba::Hex(0xE53935);
inline constexpr Rgba kCupInside = Rgba::Hex(0x2B2B2B);
inline constexpr Rgba kStar = Rgba::Hex(0xFFC107);
inline constexpr Rgba kStarSlot = Rgba::Hex(0xCFD8DC);
inline constexpr Rgba kPanel = Rgba::Hex(0xFFFFFF, 235);  // ~92% white
inline constexpr Rgba kText = Rgba::Hex(0x263238);
inline constexpr Rgba kDisabled = Rgba::Hex(0x90A4AE);
// Slightly see-through: 230 of 255 is about 90%.
inline constexpr Rgba kCloud = Rgba::Hex(0xFFFFFF, 230);
inline constexpr Rgba kBird = Rgba::Hex(0x37474F);
inline constexpr Rgba kMoon = Rgba::Hex(0xFFF4C9);
inline constexpr Rgba kWater = Rgba::Hex(0x29B6F6);
inline constexpr Rgba kWaterDeep = Rgba::Hex(0x0277BD);
inline constexpr Rgba kRain = Rgba::Hex(0xE3F2FD);
inline constexpr Rgba kWhite = Rgba::Hex(0xFFFFFF);
// Black at 60 of 255, about 24%, so what lies below still shows through.
inline constexpr Rgba kShadow = Rgba::Hex(0x000000, 60);
// Equal to a default Rgba, so NewImage returns early for it.
inline constexpr Rgba kTransparent = Rgba::Hex(0x000000, 0);

}  // namespace qe::Procedural::Palette
