/*
 * Turns signed-distance shapes into blended pixels. The fills and Erase run through Raster, which
 * walks the part of the shape's bounds that lies in the picture, turns distance into coverage and
 * passes each covered pixel to a callback. The fills hand that pixel to BlendOver, while Erase
 * lowers the alpha itself. Blit skips the shapes and blends pixel by pixel. Each call works on
 * what earlier calls left in the image, so the order of drawing decides what ends up on top.
 */
#include "Engine/Render/Procedural/Canvas.h"

#include <algorithm>
#include <cmath>

namespace qe::Procedural {

namespace {

// Pixel rows/columns the box (plus the anti-aliasing margin) touches, clipped to the picture.
struct PixelSpan {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // half-open
    bool Empty() const { return x0 >= x1 || y0 >= y1; }
};

PixelSpan SpanOf(const Image& image, const Box& box, float margin) {
    if (image.Empty() || box.IsEmpty()) return {};
    const Box b = box.Expanded(margin);
    // Clamps while still in float: converting a float outside the int range is undefined, and a
    // shape may lie far off the picture.
    auto clampTo = [](float v, int hi) {
        return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(hi)));
    };
    // The extra 1 on the far side keeps a spare column and row. With maxX = 10.2 and a margin of
    // 1, ceil(11.2) + 1 gives x1 = 13, so column 12 is still looked at.
    return {clampTo(std::floor(b.minX), image.width), clampTo(std::floor(b.minY), image.height),
            clampTo(std::ceil(b.maxX) + 1, image.width), clampTo(std::ceil(b.maxY) + 1, image.height)};
}

// Distances change by at most one per pixel, so one distance tells how many neighbours along the row are
// surely outside (skipped) or surely fully covered (drawn without asking the shape again). Large
// panels and skies cost a few distance queries per row instead of one per pixel. The safety factor
// leaves room for the rounding of iterated distances (the ellipse's).
constexpr float kRunSafety = 0.9f;

// Runs over the shape's pixels; coverage is 0 from distance `edge` outwards and 1 from -edge inwards.
// apply(x, y, centre, coverage) is called for every pixel with coverage > 0.
template <typename CoverageFn, typename ApplyFn>
void Raster(Image& image, const Shape& shape, float edge, CoverageFn coverage, ApplyFn apply) {
    if (shape.IsEmpty()) return;
    const PixelSpan s = SpanOf(image, shape.Bounds(), edge + 0.5f);
    if (s.Empty()) return;
    for (int y = s.y0; y < s.y1; ++y) {
        const float cy = static_cast<float>(y) + 0.5f;
        int x = s.x0;
        while (x < s.x1) {
            const Vector2 p{static_cast<float>(x) + 0.5f, cy};
            const float d = shape.DistanceAt(p);
            if (d >= edge) {
                // With edge 0.5 and d = 6, int(5.5 * 0.9) = 4, so x moves on by 5 and the next
                // pixel is still at least 1 away. The leading 1 guarantees progress when d equals
                // edge; without it the loop would never end.
                x += 1 + static_cast<int>((d - edge) * kRunSafety);
            } else if (d <= -edge) {
                // The same step inwards: d = -6 with edge 0.5 fills 5 pixels at full coverage, cut
                // off at the end of the span.
                const int end = std::min(s.x1, x + 1 + static_cast<int>((-edge - d) * kRunSafety));
                for (; x < end; ++x)
                    apply(x, y, Vector2{static_cast<float>(x) + 0.5f, cy}, 1.0f);
            } else {
                const float c = coverage(d);
                if (c > 0) apply(x, y, p, c);
                ++x;
            }
        }
    }
}

// Eases from 0 at e0 to 1 at e1 with a flat slope at both ends; t = 0.25 gives about 0.16. e0 and
// e1 must differ, which FillSoft ensures by calling it only with half above 0.5.
float SmoothStep(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

bool ValidSize(int width, int height) {
    return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide;
}

Image NewImage(int width, int height, Rgba fill) {
    Image image;
    if (!ValidSize(width, height)) return image;
    image.Resize(width, height);
    // Transparent black is not written out; this counts on Resize leaving the pixels zeroed.
    if (fill == Rgba{}) return image;
    for (size_t i = 0; i < image.pixels.size(); i += 4) {
        image.pixels[i] = fill.r;
        image.pixels[i + 1] = fill.g;
        image.pixels[i + 2] = fill.b;
        image.pixels[i + 3] = fill.a;
    }
    return image;
}

// Projects the point onto the axis between the two ends. From (0, 0) to (0, 100), the point (30,
// 25) gives t = 2500 / 10000 = 0.25. Beyond the ends Lerp clamps t, so the end colours carry on,
// and coinciding ends give fromColour everywhere. The values are captured by copy, so the Paint
// may outlive the caller's variables.
Paint LinearGradient(Vector2 from, Rgba fromColour, Vector2 to, Rgba toColour) {
    const Vector2 axis = to - from;
    const float len2 = Dot(axis, axis);
    return [=](Vector2 p) {
        const float t = len2 > 0 ? Dot(p - from, axis) / len2 : 0.0f;
        return Lerp(fromColour, toColour, t);
    };
}

// A radius of zero or less gives the outer colour everywhere instead of dividing by zero.
Paint RadialGradient(Vector2 centre, float radius, Rgba inner, Rgba outer) {
    return [=](Vector2 p) { return Lerp(inner, outer, radius > 0 ? Length(p - centre) / radius : 1.0f); };
}

// A pixel centred on the edge gets 0.5, one 0.25 inside gets 0.75, and the ramp ends half a pixel
// to either side. Raster's edge of 0.5 in Fill and Erase has to match that half pixel.
float Coverage(float distance) {
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

void BlendOver(Image& image, int x, int y, Rgba c, float coverage) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
    const float sa = static_cast<float>(c.a) / 255.0f * std::clamp(coverage, 0.0f, 1.0f);
    if (sa <= 0) return;
    std::uint8_t* d = image.At(x, y);
    // Onto an empty pixel, or fully opaque: the result is the source itself.
    if (d[3] == 0 || sa >= 1.0f) {
        d[0] = c.r;
        d[1] = c.g;
        d[2] = c.b;
        d[3] = Rgba::ToByte(sa);
        return;
    }
    const float da = static_cast<float>(d[3]) / 255.0f;
    // Straight-alpha "over": source and destination are weighted by their share of the final
    // alpha. With sa = da = 0.5, outA is 0.75 and keep is 0.25, so a source of 255 over 0 gives
    // 255 * 0.5 / 0.75 = 170. outA is at least sa, which is above zero here, so the division in
    // mix is defined.
    const float outA = sa + da * (1.0f - sa);
    const float keep = da * (1.0f - sa);
    auto mix = [&](std::uint8_t src, std::uint8_t dst) {
        return Rgba::ToByte((static_cast<float>(src) * sa + static_cast<float>(dst) * keep) /
                            (outA * 255.0f));
    };
    d[0] = mix(c.r, d[0]);
    d[1] = mix(c.g, d[1]);
    d[2] = mix(c.b, d[2]);
    d[3] = Rgba::ToByte(outA);
}

void Fill(Image& image, const Shape& shape, Rgba colour) {
    Raster(image, shape, 0.5f, Coverage,
           [&](int x, int y, Vector2, float c) { BlendOver(image, x, y, colour, c); });
}

void Fill(Image& image, const Shape& shape, const Paint& paint) {
    // Calling an empty std::function throws, so a missing paint draws nothing.
    if (!paint) return;
    // The paint is asked at the pixel's centre in picture coordinates, so a gradient is fixed to
    // the picture and does not follow the shape.
    Raster(image, shape, 0.5f, Coverage,
           [&](int x, int y, Vector2 p, float c) { BlendOver(image, x, y, paint(p), c); });
}

void FillSoft(Image& image, const Shape& shape, Rgba colour, float softness) {
    // Written as a negation so that NaN also takes the plain fill. A ramp of one pixel or less is
    // what Fill already draws.
    if (!(softness > 1.0f)) return Fill(image, shape, colour);
    // The ramp straddles the outline: with softness 8 coverage is 1 from 4 pixels inside, 0.5 on
    // the outline and 0 from 4 pixels outside.
    const float half = softness * 0.5f;
    Raster(
        image, shape, half, [half](float d) { return 1.0f - SmoothStep(-half, half, d); },
        [&](int x, int y, Vector2, float c) { BlendOver(image, x, y, colour, c); });
}

void FillShadow(Image& image, const Shape& shape, Rgba colour, Vector2 offset, float blur) {
    FillSoft(image, Translate(shape, offset), colour, blur);
}

void FillTiled(Image& image, const Shape& shape, Rgba colour, float softness) {
    if (image.Empty()) return;
    const float w = static_cast<float>(image.width), h = static_cast<float>(image.height);
    // Draws nine copies, one picture size apart. In a picture 64 wide, a circle at x = 2 with
    // radius 5 also lands at x = 66 and fills the columns from 61 on. Copies that miss the picture
    // get an empty span and cost almost nothing. Copies that overlapped each other would blend a
    // translucent colour twice.
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            FillSoft(image, Translate(shape, {static_cast<float>(dx) * w, static_cast<float>(dy) * h}),
                     colour, softness);
        }
    }
}

void Erase(Image& image, const Shape& shape) {
    Raster(image, shape, 0.5f, Coverage, [&](int x, int y, Vector2, float c) {
        std::uint8_t* d = image.At(x, y);
        // The colour bytes stay as they are. Alpha 200 under a coverage of 0.25 becomes 150. No
        // bounds check is needed, as Raster stays within the clipped span.
        d[3] = Rgba::ToByte(static_cast<float>(d[3]) / 255.0f * (1.0f - c));
    });
}

void Blit(Image& dst, const Image& src, int x, int y) {
    if (dst.Empty() || src.Empty()) return;
    // The visible rectangle is worked out in dst coordinates; subtracting x and y leads back to
    // src. With x = -3 the loop starts at dst column 0, which reads src column 3.
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(dst.width, x + src.width), y1 = std::min(dst.height, y + src.height);
    for (int j = y0; j < y1; ++j) {
        for (int i = x0; i < x1; ++i) {
            const std::uint8_t* s = src.At(i - x, j - y);
            BlendOver(dst, i, j, {s[0], s[1], s[2], s[3]}, 1.0f);
        }
    }
}

void FillCircle(Image& image, Vector2 centre, float radius, Rgba colour) {
    Fill(image, Circle(centre, radius), colour);
}

void FillRoundedRect(Image& image, const Box& box, float cornerRadius, Rgba colour) {
    Fill(image, RoundedRect(box, cornerRadius), colour);
}

void FillRing(Image& image, Vector2 centre, float radius, float width, Rgba colour) {
    Fill(image, Ring(centre, radius, width), colour);
}

void FillPolygon(Image& image, const std::vector<Vector2>& points, Rgba colour) {
    Fill(image, Polygon(points), colour);
}

void StrokePolyline(Image& image, const std::vector<Vector2>& points, float width, Rgba colour, bool closed) {
    Fill(image, Polyline(points, width, closed), colour);
}

void FillStar(Image& image, Vector2 centre, int points, float outerRadius, float innerRatio, Rgba colour,
              float rotationDegrees) {
    Fill(image, Star(centre, points, outerRadius, innerRatio, rotationDegrees), colour);
}

}  // namespace qe::Procedural
