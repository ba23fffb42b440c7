#pragma once
// Sprites of the world and the interface, drawn at any pixel size. Each returns an empty picture when
// a size is not 1..kMaxImageSide. Sprites the renderer tints (arrow parts, indicator, ramps) are white.
#include <cstdint>

#include <cstddef>  // before Image.h, which uses size_t without including it

#include "Engine/Core/Image.h"
#include "Engine/Render/Procedural/Color.h"

namespace qe::Procedural {

// The golf ball filling a px x px square: white, softly shaded, with a thin grey rim.
Image MakeBall(int px);
// A white ring filling a px x px square, its hole innerFraction of its width: an outline to tint.
Image MakeRing(int px, float innerFraction);

// The hole's flag: a light grey pole with a red cloth. The picture is heightPx tall and
// heightPx * kFlagAspect wide; the pole's foot is the bottom edge at kFlagPoleX of the width.
inline constexpr float kFlagAspect = 0.5f;
inline constexpr float kFlagPoleX = 0.1f;
Image MakeFlag(int heightPx);

// The dark inside of the cup, seen through the gap in the ground, with the light liner round the
// top of its walls (linerWidthFraction of the width in from each side, sideInsetFraction hidden).
Image MakeCupInside(int widthPx, int heightPx, float sideInsetFraction = 0, float linerWidthFraction = 0);
// The cup's opening in the turf: a flat dark ellipse filling the picture.
Image MakeCupOpening(int widthPx, int heightPx);

// A flat cloud, heightPx = widthPx / 2; the seed varies its bumps.
Image MakeCloud(int widthPx, std::uint32_t seed);

// A small flat bird facing right; frame 0 has its wing up, frame 1 down.
Image MakeBird(int px, int frame);

// A pale crescent moon with a faint glow.
Image MakeMoon(int px);

// A soft snowflake dot.
Image MakeSnowflake(int px);

// A vertical rain streak fading in towards its lower end.
Image MakeRaindrop(int widthPx, int heightPx);

// A twinkling star: a soft glow, a bright core and a four-pointed sparkle.
Image MakeStarDot(int px);

// The reward star of the panels and the course buttons: gold when earned, a pale slot otherwise.
Image MakeStarBadge(int px, bool earned);

// A strip of water with a wavy, lit surface near the top; tiles in x (widthPx is one tile).
Image MakeWater(int widthPx, int heightPx, std::uint32_t seed);

// A rounded panel in translucent white.
Image MakePanel(int widthPx, int heightPx, float cornerRadiusPx);
// A flat rounded button face in `colour` with a slightly darker lip along its bottom edge.
Image MakeButton(int widthPx, int heightPx, float cornerRadiusPx, Rgba colour);

// The aiming arrow in three white parts, all pointing up. The shaft looks the same in every row, so it
// can be stretched along its length; the head's base is its bottom edge; the bottom line is a short
// rounded bar across the arrow.
Image MakeArrowShaft(int widthPx, int heightPx);
Image MakeArrowHead(int px);
Image MakeArrowBottomLine(int widthPx, int heightPx);

// The off-screen ball marker (a rounded chevron, up or down) and the square shown with it; both white.
Image MakeIndicatorMarker(int px, bool pointsUp);
Image MakeIndicatorSquare(int px);

// The application's icon for the desktop menu: a ball on a green under a sky, a flag at the cup,
// on a rounded square. Readable from 16 px up; empty when px is not 1..kMaxImageSide.
Image MakeAppIcon(int px);

}  // namespace qe::Procedural
