#pragma once
// Drawing on a qe::Image: shapes filled with anti-aliased edges and blended "over" in straight alpha.
#include <functional>
#include <vector>

#include <cstddef>  // before Image.h, which uses size_t without including it

#include "Engine/Core/Image.h"
#include "Engine/Render/Procedural/Color.h"
#include "Engine/Render/Procedural/Shape.h"

namespace qe::Procedural {

// Largest side of any generated picture; larger requests would only exhaust memory.
inline constexpr int kMaxImageSide = 8192;

bool ValidSize(int width, int height);
// A picture filled with one colour, or an empty picture when the size is not 1..kMaxImageSide.
Image NewImage(int width, int height, Rgba fill = {});

// Colour at a pixel-space point (pixel centres sit at i + 0.5).
using Paint = std::function<Rgba(Vector2)>;
Paint LinearGradient(Vector2 from, Rgba fromColour, Vector2 to, Rgba toColour);
Paint RadialGradient(Vector2 centre, float radius, Rgba inner, Rgba outer);

// Coverage of a pixel whose centre lies at signed distance d from an edge: a one-pixel ramp.
float Coverage(float distance);

// Blends c over the pixel with its alpha scaled by coverage (0..1).
void BlendOver(Image& image, int x, int y, Rgba c, float coverage);

void Fill(Image& image, const Shape& shape, Rgba colour);
void Fill(Image& image, const Shape& shape, const Paint& paint);
// A soft-edged fill: the edge ramp is `softness` pixels wide (a blurred shadow or glow).
void FillSoft(Image& image, const Shape& shape, Rgba colour, float softness);
// Drop shadow of a shape: shifted, softened, drawn before the shape itself.
void FillShadow(Image& image, const Shape& shape, Rgba colour, Vector2 offset, float blur);
// Fills the shape as if the picture were wrapped around in x and y: parts beyond one edge come back in
// at the opposite one, which keeps scattered details of tiling textures seamless. The shape must be
// smaller than the picture. softness as in FillSoft.
void FillTiled(Image& image, const Shape& shape, Rgba colour, float softness = 0);
// Removes the shape's coverage from the alpha (a cut-out through what is already drawn).
void Erase(Image& image, const Shape& shape);
// Draws src over dst with its top-left corner at (x, y); parts outside dst are clipped.
void Blit(Image& dst, const Image& src, int x, int y);

// Convenience forms of the most used fills.
void FillCircle(Image& image, Vector2 centre, float radius, Rgba colour);
void FillRoundedRect(Image& image, const Box& box, float cornerRadius, Rgba colour);
void FillRing(Image& image, Vector2 centre, float radius, float width, Rgba colour);
void FillPolygon(Image& image, const std::vector<Vector2>& points, Rgba colour);
void StrokePolyline(Image& image, const std::vector<Vector2>& points, float width, Rgba colour,
                    bool closed = false);
void FillStar(Image& image, Vector2 centre, int points, float outerRadius, float innerRatio, Rgba colour,
              float rotationDegrees = 0);

}  // namespace qe::Procedural
