/*
 * Builds each sprite from scratch by painting signed-distance shapes onto a transparent picture.
 * The Make functions share one path: Blank allocates the picture in the sprite's main colour, an
 * empty result is returned at once, and the pixel size becomes a float from which the shapes'
 * measurements are derived. Layers then go on from back to front, so the order of the Fill calls
 * decides what covers what. Nothing is kept between calls; variation comes only from arguments
 * such as a seed or a frame. Water is the exception to the shape approach, as it computes its
 * coverage pixel by pixel.
 */
#include "Engine/Render/Procedural/Sprites.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "Engine/Render/Procedural/Canvas.h"
#include "Engine/Render/Procedural/Icons.h"
#include "Engine/Render/Procedural/Noise.h"
#include "Engine/Render/Procedural/Palette.h"

namespace qe::Procedural {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float F(int v) {
    return static_cast<float>(v);
}

// Transparent pixels carry the sprite's main colour so that filtered edges do not darken.
Image Blank(int w, int h, Rgba main) {
    // Callers test Empty() on the result before any drawing, so a size NewImage rejects ends
    // there.
    return NewImage(w, h, main.Faded(0));
}

// The shape of a star as drawn on a square of px pixels (same outline as the star icon).
Shape StarShape(float px) {
    return IconShape(IconId::Star, px);
}

}  // namespace

Image MakeBall(int px) {
    Image image = Blank(px, px, Palette::kBall);
    if (image.Empty()) return image;
    const float s = F(px);
    const Vector2 c{s * 0.5f, s * 0.5f};
    // The half pixel left free on each side gives the anti-aliased edge room inside the picture.
    const float r = s * 0.5f - 0.5f;
    const float rim = std::max(1.0f, s * 0.035f);
    // Light from the upper left: white there, a cool grey towards the lower right.
    Fill(image, Circle(c, r),
         RadialGradient(c + Vector2{-0.35f, -0.4f} * r, r * 1.7f, Palette::kBall, Palette::kBallShade));
    // Ring takes the radius of the middle of its stroke, so half the rim is subtracted to put the
    // outer edge on the ball's own. At 64 px, r is 31.5 and rim 2.24, so the stroke is centred at
    // 30.38 and ends at 31.5.
    Fill(image, Ring(c, r - rim * 0.5f, rim), Palette::kBallRim);
    return image;
}

Image MakeRing(int px, float innerFraction) {
    Image image = Blank(px, px, Palette::kWhite);
    if (image.Empty()) return image;
    const float s = F(px);
    const float outer = s * 0.5f - 0.5f;
    // The clamp keeps the stroke width below from going negative, which would give the empty
    // shape. With px = 100 and a fraction of 0.8, outer is 49.5 and inner 39.6, so the ring has a
    // middle radius of 44.55 and a width of 9.9.
    const float inner = outer * std::clamp(innerFraction, 0.0f, 1.0f);
    Fill(image, Ring({s * 0.5f, s * 0.5f}, (outer + inner) * 0.5f, outer - inner), Palette::kWhite);
    return image;
}

Image MakeFlag(int heightPx) {
    // lround takes halves away from zero, so a height of 1 still gives a width of 1. The picture
    // is sized with this whole number, and the drawing below uses it too, not the exact aspect.
    const int widthPx = std::max(1, static_cast<int>(std::lround(F(heightPx) * kFlagAspect)));
    Image image = Blank(widthPx, heightPx, Palette::kFlag);
    if (image.Empty()) return image;
    const float h = F(heightPx), w = F(widthPx);
    const float poleX = w * kFlagPoleX;
    const float pole = std::max(1.5f, h * 0.035f);
    const float knob = pole * 0.95f;
    // Cloth: a gently waving banner from the pole towards the right edge.
    const float top = knob * 2.0f, depth = h * 0.30f, x0 = poleX, x1 = w - 1.0f;
    // One closed outline: the top edge runs from pole to free end, then the bottom edge runs back.
    // Walking both edges in the same direction would make the polygon cross itself.
    std::vector<Vector2> cloth;
    const int n = 24;
    for (int i = 0; i <= n; ++i) {
        const float t = F(i) / n;
        // The wave is multiplied by t, so it is zero at the pole, where the cloth is attached, and
        // grows towards the free end. The bottom edge uses the same wave, so the cloth sways as a
        // whole; it narrows only by the 8% of depth taken off along t.
        cloth.push_back({x0 + (x1 - x0) * t, top + std::sin(t * 2.0f * kPi) * h * 0.018f * t});
    }
    for (int i = n; i >= 0; --i) {
        const float t = F(i) / n;
        cloth.push_back({x0 + (x1 - x0) * t,
                         top + depth - depth * 0.08f * t + std::sin(t * 2.0f * kPi) * h * 0.018f * t});
    }
    const Shape banner = Polygon(cloth);
    Fill(image, banner, Palette::kFlag);
    // A faint fold in the cloth, darker on its lower half, keeps it flat but not dull.
    Fill(image, Intersect(banner, RoundedRect({x0, top + depth * 0.55f, w, h}, 0)),
         Palette::kFlag.Shaded(-0.1f));
    // Drawn after the cloth, whose left edge lies on the pole's centre line and is covered here.
    // The rectangle runs past the bottom by the pole's width, so its rounded lower end falls
    // outside the picture and the foot is cut off straight.
    Fill(image, RoundedRect({poleX - pole * 0.5f, knob, poleX + pole * 0.5f, h + pole}, pole * 0.5f),
         Palette::kFlagPole);
    // Centred on the pole's top end and wider than the pole, so it hides that end.
    Fill(image, Circle({poleX, knob}, knob * 0.9f), Palette::kFlagPole.Shaded(0.25f));
    return image;
}

Image MakeCupInside(int widthPx, int heightPx, float sideInsetFraction, float linerWidthFraction) {
    Image image = Blank(widthPx, heightPx, Palette::kCupInside);
    if (image.Empty()) return image;
    const float w = F(widthPx), h = F(heightPx);
    // The back wall catches a little light near the rim and is darkest deep down.
    Fill(image, RoundedRect({0, 0, w, h}, 0),
         LinearGradient({0, 0}, Palette::kCupInside.Shaded(0.12f), {0, h * 0.6f},
                        Palette::kCupInside.Shaded(-0.3f)));
    // The default fraction of 0 leaves the plain back wall. With a width of 100, an inset of 0.05
    // and a liner of 0.1, the bands cover x from 5 to 15 and from 85 to 95.
    if (linerWidthFraction > 0) {
        // The liner: a light band down the top of each wall, fading into the dark.
        const float inset = w * sideInsetFraction, liner = w * linerWidthFraction, depth = h * 0.45f;
        const Rgba light = Palette::kStarSlot;
        for (float x0 : {inset, w - inset - liner})
            Fill(image, RoundedRect({x0, 0, x0 + liner, depth}, liner * 0.3f),
                 LinearGradient({0, depth * 0.4f}, light, {0, depth}, light.Faded(0)));
    }
    return image;
}

Image MakeCupOpening(int widthPx, int heightPx) {
    Image image = Blank(widthPx, heightPx, Palette::kCupInside);
    if (image.Empty()) return image;
    const float w = F(widthPx), h = F(heightPx);
    const Vector2 c{w * 0.5f, h * 0.5f};
    Fill(image, Ellipse(c, {w * 0.5f - 0.5f, h * 0.5f - 0.5f}), Palette::kCupInside.Shaded(-0.3f));
    return image;
}

Image MakeCloud(int widthPx, std::uint32_t seed) {
    const int heightPx = std::max(1, widthPx / 2);
    Image image = Blank(widthPx, heightPx, Palette::kCloud);
    // A width of 1 returns a transparent picture, not an empty one.
    if (image.Empty() || widthPx < 2) return image;
    const float w = F(widthPx), h = F(heightPx);
    // The same seed gives the same cloud. Each bump draws its radius first and its position
    // second, so adding or reordering draws changes the clouds of existing seeds.
    Rng rng(0xC10Dull * 0x100000001ull + seed);
    const float base = h * 0.86f;  // flat underside
    std::vector<Shape> parts{RoundedRect({w * 0.06f, base - h * 0.34f, w * 0.94f, base}, h * 0.17f)};
    // Three bumps, the middle one highest.
    const float bx[3] = {0.30f, 0.52f, 0.72f};
    const float br[3] = {0.26f, 0.38f, 0.24f};
    for (int i = 0; i < 3; ++i) {
        const float r = h * br[i] * rng.Range(0.88f, 1.1f);
        const float x = w * (bx[i] + rng.Range(-0.03f, 0.03f));
        // The circles dip below the base, and the Intersect after the loop cuts them off flat. For
        // h = 100 the base is at 86 and the middle radius is 33.4 to 41.8, so its top stays at 21
        // or lower. At h = 1 the cap makes the radius negative, which yields the empty shape and
        // leaves only the bar.
        parts.push_back(Circle({x, std::min(base - r * 0.55f, base - h * 0.12f)}, std::min(r, base - 1.0f)));
    }
    const Shape cloud = Intersect(Union(std::move(parts)), RoundedRect({0, 0, w, base}, 0));
    Fill(image, cloud, Palette::kCloud);
    Fill(image, Intersect(cloud, RoundedRect({0, base - h * 0.16f, w, h}, 0)), Rgba::Hex(0xE6F1F8, 230));
    return image;
}

Image MakeBird(int px, int frame) {
    Image image = Blank(px, px, Palette::kBird);
    if (image.Empty()) return image;
    const float s = F(px);
    auto P = [s](float x, float y) { return Vector2{x * s, y * s}; };
    // Even frames raise the wing and odd ones lower it, so a running counter can be passed without
    // wrapping it.
    const bool up = frame % 2 == 0;
    const Shape body = Ellipse(P(0.48f, 0.56f), P(0.24f, 0.105f));
    const Shape head = Circle(P(0.71f, 0.49f), s * 0.085f);
    const Shape tail = Inflate(Polygon({P(0.30f, 0.55f), P(0.12f, 0.46f), P(0.15f, 0.62f)}), s * 0.01f);
    // A swept-back wing, raised in frame 0 and lowered in frame 1.
    const Shape wing =
        up ? Inflate(Polygon({P(0.34f, 0.54f), P(0.60f, 0.53f), P(0.50f, 0.40f), P(0.22f, 0.19f)}),
                     s * 0.015f)
           : Inflate(Polygon({P(0.36f, 0.57f), P(0.60f, 0.58f), P(0.50f, 0.70f), P(0.30f, 0.86f)}),
                     s * 0.015f);
    const Shape beak = Polygon({P(0.775f, 0.465f), P(0.88f, 0.50f), P(0.775f, 0.53f)});
    Fill(image, Union({body, head, tail}), Palette::kBird);
    Fill(image, beak, Rgba::Hex(0xFFA726));
    // The wing lies over the body in a different shade, otherwise it would merge with it where
    // they overlap.
    Fill(image, wing, Palette::kBird.Shaded(up ? 0.12f : -0.15f));
    // Below 16 px the eye would have a radius of about a third of a pixel, so it is left out.
    if (s >= 16) Fill(image, Circle(P(0.73f, 0.47f), s * 0.022f), Palette::kWhite);
    return image;
}

Image MakeMoon(int px) {
    Image image = Blank(px, px, Palette::kMoon);
    if (image.Empty()) return image;
    const float s = F(px);
    const Vector2 c{s * 0.5f, s * 0.5f};
    const float r = s * 0.34f;
    // The cutting circle sits to the upper right, so the lit part is at the lower left. At 100 px
    // the disc has a radius of 34 and the cut one of 29.2, its centre about 17.5 away; the
    // crescent is about 22 px thick at its widest.
    const Shape crescent = Subtract(Circle(c, r), Circle(c + Vector2{r * 0.45f, -r * 0.25f}, r * 0.86f));
    // The glow follows the lit crescent only, so the dark part does not read as a pale full moon.
    FillSoft(image, Inflate(crescent, s * 0.05f), Palette::kMoon.Faded(0.22f), s * 0.16f);
    Fill(image, crescent, Palette::kMoon);
    return image;
}

Image MakeSnowflake(int px) {
    Image image = Blank(px, px, Palette::kWhite);
    if (image.Empty()) return image;
    const float s = F(px);
    const Vector2 c{s * 0.5f, s * 0.5f};
    FillSoft(image, Circle(c, s * 0.3f), Palette::kWhite.Faded(0.9f), s * 0.35f);
    return image;
}

Image MakeRaindrop(int widthPx, int heightPx) {
    Image image = Blank(widthPx, heightPx, Palette::kRain);
    if (image.Empty()) return image;
    const float w = F(widthPx), h = F(heightPx);
    const float width = std::max(1.0f, w * 0.55f);
    const float x = w * 0.5f;
    // The round caps reach half a width past the end points, so these are set in by that much. For
    // a 4 x 20 picture the width is 2.2, the line runs from 1.1 to 18.9 and the caps end at 0 and
    // 20.
    Fill(image, Segment({x, width * 0.5f}, {x, h - width * 0.5f}, width),
         LinearGradient({x, 0}, Palette::kRain.Faded(0), {x, h}, Palette::kRain.Faded(0.85f)));
    return image;
}

Image MakeStarDot(int px) {
    Image image = Blank(px, px, Palette::kWhite);
    if (image.Empty()) return image;
    const float s = F(px);
    const Vector2 c{s * 0.5f, s * 0.5f};
    FillSoft(image, Circle(c, s * 0.22f), Palette::kWhite.Faded(0.3f), s * 0.28f);
    Fill(image, Star(c, 4, s * 0.48f, 0.16f), Palette::kWhite.Faded(0.85f));
    // The core's radius of 0.09 is a little more than the sparkle's inner radius of 0.48 * 0.16 =
    // 0.077, so it covers the notches between the points.
    Fill(image, Circle(c, std::max(0.6f, s * 0.09f)), Palette::kWhite);
    return image;
}

Image MakeStarBadge(int px, bool earned) {
    const Rgba main = earned ? Palette::kStar : Palette::kStarSlot;
    Image image = Blank(px, px, main);
    if (image.Empty()) return image;
    const float s = F(px);
    const Shape star = StarShape(s);
    Fill(image, star, main);
    // Flat two-tone: the right half a shade deeper, as if lit from the left.
    Fill(image, Intersect(star, RoundedRect({s * 0.5f, 0, s, s}, 0)), main.Shaded(earned ? -0.1f : -0.06f));
    return image;
}

Image MakeWater(int widthPx, int heightPx, std::uint32_t seed) {
    Image image = Blank(widthPx, heightPx, Palette::kWater);
    if (image.Empty()) return image;
    const float w = F(widthPx), h = F(heightPx);
    // Only the slower wave is shifted by the seed, so seeds change how the two waves combine and
    // not just where the pattern starts.
    const float phase = HashUnit(seed, 1, 2) * 2.0f * kPi;
    const Rgba top = Palette::kWater.Faded(0.82f), deep = Palette::kWaterDeep.Faded(0.92f);
    const Rgba lit = Rgba::Hex(0xB3E5FC);
    const float band = std::max(1.0f, h * 0.06f);
    for (int x = 0; x < widthPx; ++x) {
        // Whole periods across the tile keep the surface seamless.
        const float u = (F(x) + 0.5f) / w;
        const float surface = h * (0.14f + 0.035f * std::sin(2.0f * kPi * 2.0f * u + phase) +
                                   0.02f * std::sin(2.0f * kPi * 5.0f * u));
        for (int y = 0; y < heightPx; ++y) {
            const float row = F(y) + 0.5f;
            // Coverage is one half where a pixel's centre lies on the surface. With the surface at
            // 14.2, the row centred at 13.5 gets 0 and is skipped, and the one at 14.5 gets 0.8.
            const float cover = std::clamp(row - surface + 0.5f, 0.0f, 1.0f);
            if (cover <= 0) continue;
            Rgba c = Lerp(top, deep, (row - surface) / std::max(1.0f, h - surface));
            // The light band follows the wave because it is measured from the surface. For h = 100
            // it is 6 px deep: full down to 5.5 px, gone from 6.5 px.
            c = Lerp(c, lit, std::clamp(band - (row - surface) + 0.5f, 0.0f, 1.0f));
            BlendOver(image, x, y, c, cover);
        }
    }
    return image;
}

Image MakePanel(int widthPx, int heightPx, float cornerRadiusPx) {
    Image image = Blank(widthPx, heightPx, Palette::kPanel);
    if (image.Empty()) return image;
    // A negative radius is raised to 0, because RoundedRect would otherwise give the empty shape.
    // The straight sides lie on pixel boundaries and need no margin.
    Fill(image, RoundedRect({0, 0, F(widthPx), F(heightPx)}, std::max(0.0f, cornerRadiusPx)),
         Palette::kPanel);
    return image;
}

Image MakeButton(int widthPx, int heightPx, float cornerRadiusPx, Rgba colour) {
    Image image = Blank(widthPx, heightPx, colour);
    if (image.Empty()) return image;
    const float w = F(widthPx), h = F(heightPx);
    const float r = std::max(0.0f, cornerRadiusPx);
    // Rounded to whole pixels so that the face's lower edge stays crisp; a height of 60 gives 4.
    const float lip = std::max(1.0f, std::round(h * 0.07f));
    Fill(image, RoundedRect({0, 0, w, h}, r), colour.Shaded(-0.16f));
    Fill(image, RoundedRect({0, 0, w, h - lip}, r), colour);
    return image;
}

Image MakeArrowShaft(int widthPx, int heightPx) {
    Image image = Blank(widthPx, heightPx, Palette::kWhite);
    if (image.Empty()) return image;
    const float w = F(widthPx);
    const float margin = std::max(1.0f, w * 0.12f);
    // Reaching past the top and bottom keeps every row identical, so stretching shows no ends.
    Fill(image, RoundedRect({margin, -2, w - margin, F(heightPx) + 2}, 0), Palette::kWhite);
    return image;
}

Image MakeArrowHead(int px) {
    Image image = Blank(px, px, Palette::kWhite);
    if (image.Empty()) return image;
    const float s = F(px);
    const float round = s * 0.06f;
    // Inflate grows the triangle by round on every side, so the corners are set in by that amount
    // plus the margin. At 100 px they lie between 12 and 88, and the grown outline between 6 and
    // 94.
    const float m = std::max(1.0f, s * 0.06f) + round;
    Fill(image, Inflate(Polygon({{s * 0.5f, m}, {s - m, s - m}, {m, s - m}}), round), Palette::kWhite);
    return image;
}

Image MakeArrowBottomLine(int widthPx, int heightPx) {
    Image image = Blank(widthPx, heightPx, Palette::kWhite);
    if (image.Empty()) return image;
    const float w = F(widthPx), h = F(heightPx);
    // Limiting the thickness by the width as well keeps the line's start from passing its end. A
    // 40 x 10 picture gives 8, with end points at 5 and 35 and caps ending at 1 and 39.
    const float thick = std::max(1.0f, std::min(h - 2.0f, w - 2.0f));
    Fill(image, Segment({thick * 0.5f + 1.0f, h * 0.5f}, {w - thick * 0.5f - 1.0f, h * 0.5f}, thick),
         Palette::kWhite);
    return image;
}

Image MakeIndicatorMarker(int px, bool pointsUp) {
    Image image = Blank(px, px, Palette::kWhite);
    if (image.Empty()) return image;
    const float s = F(px);
    const float round = s * 0.08f;
    const float m = std::max(1.0f, s * 0.1f) + round;
    // The two directions are mirror images: at 100 px the tip is at 28 and the base at 72, or the
    // reverse. Mirroring flips the winding, which Polygon accepts.
    const float tip = pointsUp ? m + s * 0.1f : s - m - s * 0.1f;
    const float base = pointsUp ? s - m - s * 0.1f : m + s * 0.1f;
    Fill(image, Inflate(Polygon({{s * 0.5f, tip}, {s - m, base}, {m, base}}), round), Palette::kWhite);
    return image;
}

Image MakeIndicatorSquare(int px) {
    Image image = Blank(px, px, Palette::kWhite);
    if (image.Empty()) return image;
    const float s = F(px);
    Fill(image, RoundedRect({0, 0, s, s}, s * 0.12f), Palette::kWhite);
    return image;
}

Image MakeAppIcon(int px) {
    Image image = Blank(px, px, Palette::kSky);
    if (image.Empty()) return image;
    const float s = F(px);
    const float corner = s * 0.22f;
    const Shape tile = RoundedRect({0, 0, s, s}, corner);
    Fill(image, tile, LinearGradient({0, 0}, Palette::kSky.Shaded(0.25f), {0, s}, Palette::kSky));
    // A rolling green whose right half dips into the cup.
    std::vector<Vector2> hill;
    const int n = 32;
    for (int i = 0; i <= n; ++i) {
        const float t = F(i) / n;
        hill.push_back({s * t, s * (0.66f - 0.07f * std::sin(t * kPi))});
    }
    // These two corners close the hill along the bottom of the picture; the Intersect with the
    // tile then rounds them.
    hill.push_back({s, s});
    hill.push_back({0, s});
    const Shape ground = Intersect(Polygon(hill), tile);
    Fill(image, ground, Palette::kEarth);
    // Taking away a copy of the ground moved down by 8% of the side leaves a band of that depth,
    // which follows the hill's curve.
    const Shape grass = Intersect(ground, Subtract(ground, Translate(ground, {0, s * 0.08f})));
    Fill(image, grass, Palette::kGrass);
    // Positions here are tied to the hill's formula. At x = 0.70, and by symmetry at 0.30, the
    // surface is at about 0.603 of the side: the cup sits there, and the ball's lowest point is
    // 0.478 + 0.13 = 0.608. Changing the hill means moving both, along with the flag.
    const Vector2 cup{s * 0.70f, s * 0.61f};
    Fill(image, Ellipse(cup + Vector2{0, s * 0.012f}, {s * 0.075f, s * 0.028f}), Palette::kCupInside);
    // Flag pole rising from the cup, the cloth flying to the right.
    const float pole = std::max(1.0f, s * 0.03f);
    Fill(image, RoundedRect({cup.x - pole * 0.5f, s * 0.18f, cup.x + pole * 0.5f, cup.y}, pole * 0.5f),
         Palette::kFlagPole.Shaded(-0.15f));
    // The cloth starts at the pole's right edge, so it stays attached when the pole is held at its
    // one-pixel minimum.
    Fill(
        image,
        Polygon({{cup.x + pole * 0.5f, s * 0.18f}, {s * 0.93f, s * 0.26f}, {cup.x + pole * 0.5f, s * 0.34f}}),
        Palette::kFlag);
    // The ball, large enough to read at 16 px, with its rim and a soft shadow on the green.
    const Vector2 ball{s * 0.30f, s * 0.478f};
    const float r = s * 0.13f;
    FillSoft(image, Ellipse(ball + Vector2{r * 0.1f, r * 0.95f}, {r * 0.8f, r * 0.2f}), Palette::kShadow,
             std::max(1.0f, s * 0.02f));
    Fill(image, Circle(ball, r),
         RadialGradient(ball + Vector2{-0.35f, -0.4f} * r, r * 1.7f, Palette::kBall, Palette::kBallShade));
    const float rim = std::max(1.0f, s * 0.012f);
    Fill(image, Ring(ball, r - rim * 0.5f, rim), Palette::kBallRim);
    return image;
}

}  // namespace qe::Procedural
