/*
 * Describes a shape as a function giving the signed distance to its edge, negative inside,
 * together with a box around it. The basic shapes compute that distance themselves; the combining
 * and moving functions wrap other shapes, so one query runs through the whole tree. Bad input such
 * as NaN or a zero radius mostly yields an empty shape that draws nothing. Raster skips pixels on
 * the strength of two rules that a new shape must keep: the distance changes by at most one per
 * unit, and the box encloses the whole inside.
 */
#include "Engine/Render/Procedural/Shape.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

namespace qe::Procedural {

namespace {

// The distance of an empty shape, and the starting value for the minimum in Union.
constexpr float kFar = std::numeric_limits<float>::max();
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

bool Finite(float v) {
    return std::isfinite(v);
}
bool Finite(Vector2 v) {
    return Finite(v.x) && Finite(v.y);
}

Box BoundsOf(const std::vector<Vector2>& points) {
    // Reads the first point, so callers must rule out an empty list.
    Box b{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const Vector2& p : points) {
        b.minX = std::min(b.minX, p.x);
        b.minY = std::min(b.minY, p.y);
        b.maxX = std::max(b.maxX, p.x);
        b.maxY = std::max(b.maxY, p.y);
    }
    return b;
}

// With y pointing down a positive angle turns clockwise on screen: (1, 0) by 90 degrees becomes
// (0, 1).
Vector2 RotateVec(Vector2 v, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Boxes the four moved corners. After a rotation this can be larger than the shape needs, but
// never too small: a 2 x 2 box turned by 45 degrees becomes about 2.83 wide.
Box TransformedBox(const Box& b, const std::function<Vector2(Vector2)>& f) {
    if (b.IsEmpty()) return b;
    return BoundsOf({f({b.minX, b.minY}), f({b.maxX, b.minY}), f({b.minX, b.maxY}), f({b.maxX, b.maxY})});
}

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 pa = p - a, ba = b - a;
    const float len2 = Dot(ba, ba);
    // h is the nearest place along the segment, held between its ends, which is what makes stroke
    // ends round. A zero-length segment counts as a point.
    const float h = len2 > 0 ? std::clamp(Dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return Length(pa - ba * h);
}

// Drops repeated neighbours, which would give zero-length edges.
std::vector<Vector2> WithoutRepeats(const std::vector<Vector2>& points, bool closed) {
    std::vector<Vector2> out;
    out.reserve(points.size());
    for (const Vector2& p : points) {
        if (out.empty() || !(out.back() == p)) out.push_back(p);
    }
    // Callers may repeat the first point to close an outline; kept, it would make the closing edge
    // zero-length.
    if (closed && out.size() > 1 && out.front() == out.back()) out.pop_back();
    return out;
}

bool AllFinite(const std::vector<Vector2>& points) {
    return std::all_of(points.begin(), points.end(), [](Vector2 p) { return Finite(p); });
}

}  // namespace

float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}
float Length(Vector2 v) {
    return std::sqrt(Dot(v, v));
}

Box Box::Expanded(float by) const {
    // An empty box stays empty; growing it could turn it into a real area.
    if (IsEmpty()) return *this;
    return {minX - by, minY - by, maxX + by, maxY + by};
}

Box Box::Union(const Box& o) const {
    // Empty boxes are skipped, so their coordinates never stretch the result.
    if (IsEmpty()) return o;
    if (o.IsEmpty()) return *this;
    return {std::min(minX, o.minX), std::min(minY, o.minY), std::max(maxX, o.maxX), std::max(maxY, o.maxY)};
}

// Boxes that do not overlap come out with a minimum above the maximum; the shape Intersect checks
// for this.
Box Box::Intersect(const Box& o) const {
    return {std::max(minX, o.minX), std::max(minY, o.minY), std::min(maxX, o.maxX), std::min(maxY, o.maxY)};
}

Shape::Shape(Distance distance, Box bounds) : distance_(std::move(distance)), bounds_(bounds) {}

float Shape::DistanceAt(Vector2 p) const {
    // A default-built shape has no function and reads as infinitely far outside.
    return distance_ ? distance_(p) : kFar;
}

Shape Circle(Vector2 centre, float radius) {
    if (!Finite(centre) || !Finite(radius) || radius <= 0) return {};
    return Shape([=](Vector2 p) { return Length(p - centre) - radius; },
                 Box{centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius});
}

Shape Ellipse(Vector2 centre, Vector2 radii) {
    if (!Finite(centre) || !Finite(radii) || radii.x <= 0 || radii.y <= 0) return {};
    const float a = radii.x, b = radii.y;
    return Shape(
        [=](Vector2 p) {
            // Nearest point on the outline by a few fixed-point steps on the quarter ellipse (converges
            // in three or four; no trigonometry, stable for circles too). The distance must be close to
            // exact: filling relies on it changing by at most one per pixel.
            const float px = std::fabs(p.x - centre.x), py = std::fabs(p.y - centre.y);
            // Cosine and sine of 45 degrees, the middle of the quarter, as the first guess.
            float tx = 0.70710678f, ty = 0.70710678f;
            for (int i = 0; i < 4; ++i) {
                // (ex, ey) is the centre of curvature at the current guess. Each round treats the
                // outline as a circle around it and moves the guess towards the point. For a
                // circle a equals b and this is simply the centre.
                const float ex = (a * a - b * b) * tx * tx * tx / a;
                const float ey = (b * b - a * a) * ty * ty * ty / b;
                const float rx = a * tx - ex, ry = b * ty - ey;
                const float qx = px - ex, qy = py - ey;
                const float q = Length({qx, qy});
                // The point sits on the centre of curvature, so there is no direction to follow;
                // the current guess stands.
                if (q <= 0) break;
                const float r = Length({rx, ry});
                tx = std::clamp((qx * r / q + ex) / a, 0.0f, 1.0f);
                ty = std::clamp((qy * r / q + ey) / b, 0.0f, 1.0f);
                const float t = Length({tx, ty});
                // Clamping may leave the pair off the unit circle, and only a unit pair gives a
                // point on the ellipse.
                tx /= t;
                ty /= t;
            }
            const float d = Length({px - a * tx, py - b * ty});
            // The ellipse equation decides the sign: below 1 is inside.
            const float k = (px / a) * (px / a) + (py / b) * (py / b);
            return k < 1 ? -d : d;
        },
        Box{centre.x - a, centre.y - b, centre.x + a, centre.y + b});
}

Shape RoundedRect(const Box& box, float cornerRadius) {
    if (box.IsEmpty() || !Finite(box.minX) || !Finite(box.maxX) || !Finite(box.minY) || !Finite(box.maxY) ||
        !Finite(cornerRadius)) {
        return {};
    }
    const Vector2 centre{(box.minX + box.maxX) * 0.5f, (box.minY + box.maxY) * 0.5f};
    const Vector2 half{(box.maxX - box.minX) * 0.5f, (box.maxY - box.minY) * 0.5f};
    // A corner cannot exceed half the shorter side: a 10 x 4 box with radius 5 gets 2 and becomes
    // a capsule.
    const float r = std::clamp(cornerRadius, 0.0f, std::min(half.x, half.y));
    return Shape(
        [=](Vector2 p) {
            // Measured from an inner box shrunk by r, so the corners become arcs of that radius.
            const float qx = std::fabs(p.x - centre.x) - half.x + r;
            const float qy = std::fabs(p.y - centre.y) - half.y + r;
            const float outside = Length({std::max(qx, 0.0f), std::max(qy, 0.0f)});
            // Outside the inner box the first term counts, inside it the second. For half sizes 5
            // x 2 and r = 1, the centre has q = (-4, -1) and gives 0 - 1 - 1 = -2, the depth to
            // the nearest side.
            return outside + std::min(std::max(qx, qy), 0.0f) - r;
        },
        box);
}

// Either winding direction works. Where an outline crosses itself, areas enclosed twice count as
// outside.
Shape Polygon(std::vector<Vector2> points) {
    points = WithoutRepeats(points, true);
    if (points.size() < 3 || !AllFinite(points)) return {};
    // Taken before the points are moved into the function below, which leaves the vector unusable;
    // the other builders keep the same order.
    const Box bounds = BoundsOf(points);
    return Shape(
        [pts = std::move(points)](Vector2 p) {
            const size_t n = pts.size();
            // Compares squared distances and takes a single root at the end.
            float best = Dot(p - pts[0], p - pts[0]);
            bool inside = false;
            for (size_t i = 0, j = n - 1; i < n; j = i++) {
                const Vector2 e = pts[j] - pts[i];
                const Vector2 w = p - pts[i];
                // The edge length cannot be zero, because repeated points, the closing one
                // included, were dropped.
                const float h = std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
                const Vector2 b = w - e * h;
                best = std::min(best, Dot(b, b));
                // Even-odd crossing test on a ray towards +x.
                const bool c1 = p.y >= pts[i].y, c2 = p.y<pts[j].y, c3 = e.x * w.y> e.y * w.x;
                // One end is tested with >= and the other with <, so a ray through a shared corner
                // is counted once.
                if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) inside = !inside;
            }
            const float d = std::sqrt(best);
            return inside ? -d : d;
        },
        bounds);
}

// Equal ends collapse into one point and draw a round dot.
Shape Segment(Vector2 a, Vector2 b, float width) {
    return Polyline({a, b}, width, false);
}

Shape Polyline(std::vector<Vector2> points, float width, bool closed) {
    points = WithoutRepeats(points, closed);
    if (points.empty() || !AllFinite(points) || !Finite(width) || width <= 0) return {};
    const float half = width * 0.5f;
    const Box bounds = BoundsOf(points).Expanded(half);
    return Shape(
        [pts = std::move(points), half, closed](Vector2 p) {
            const size_t n = pts.size();
            // Starting from the first point covers a list of one, which has no segments.
            float best = Length(p - pts[0]);
            for (size_t i = 0; i + 1 < n; ++i)
                best = std::min(best, SegmentDistance(p, pts[i], pts[i + 1]));
            // With two points the closing piece would only repeat the first segment.
            if (closed && n > 2) best = std::min(best, SegmentDistance(p, pts[n - 1], pts[0]));
            return best - half;
        },
        bounds);
}

Shape Arc(Vector2 centre, float radius, float startDegrees, float sweepDegrees, float width) {
    if (!Finite(centre) || !Finite(radius) || !Finite(startDegrees) || !Finite(sweepDegrees) ||
        !Finite(width) || radius <= 0 || width <= 0) {
        return {};
    }
    // A full turn has no ends, so it is handled as a ring.
    if (std::fabs(sweepDegrees) >= 360.0f) return Ring(centre, radius, width);
    // A backward sweep becomes the same arc run forwards: start 90 with sweep -30 turns into start
    // 60 with sweep 30.
    if (sweepDegrees < 0) {
        startDegrees += sweepDegrees;
        sweepDegrees = -sweepDegrees;
    }
    // Brings the start into 0 to 360; the second step is for negative angles, as -20 becomes 340.
    const float start = std::fmod(std::fmod(startDegrees, 360.0f) + 360.0f, 360.0f);
    const float half = width * 0.5f;
    const Vector2 endA = centre + RotateVec({radius, 0}, start * kDegToRad);
    const Vector2 endB = centre + RotateVec({radius, 0}, (start + sweepDegrees) * kDegToRad);
    // Bounds: the two ends and every axis extreme the sweep passes.
    std::vector<Vector2> extremes{endA, endB};
    // Start and sweep are both below 360, so the end is below 720 and eight quarter turns suffice.
    // Start 340 with sweep 275 ends at 615 and picks up 360, 450 and 540.
    for (int k = 0; k < 8; ++k) {
        float a = static_cast<float>(k) * 90.0f;
        if (a >= start && a <= start + sweepDegrees) {
            extremes.push_back(centre + RotateVec({radius, 0}, a * kDegToRad));
        }
    }
    return Shape(
        [=](Vector2 p) {
            const Vector2 q = p - centre;
            float angle = std::atan2(q.y, q.x) / kDegToRad;
            // atan2 gives -180 to 180 and start is below 360, so adding 720 keeps the value
            // positive, where fmod acts as a true wrap.
            float rel = std::fmod(angle - start + 720.0f, 360.0f);
            // Within the sweep the nearest point lies on the circle; elsewhere it is one of the
            // two ends, which gives round caps.
            if (rel <= sweepDegrees) return std::fabs(Length(q) - radius) - half;
            return std::min(Length(p - endA), Length(p - endB)) - half;
        },
        BoundsOf(extremes).Expanded(half));
}

Shape Ring(Vector2 centre, float radius, float width) {
    if (!Finite(centre) || !Finite(radius) || !Finite(width) || radius <= 0 || width <= 0) return {};
    // The width is centred on the radius: 8 with width 2.5 covers 6.75 to 9.25. A width of twice
    // the radius or more leaves no hole.
    const float half = width * 0.5f;
    return Shape(
        [=](Vector2 p) { return std::fabs(Length(p - centre) - radius) - half; },
        Box{centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius}.Expanded(half));
}

std::vector<Vector2> StarPoints(Vector2 centre, int points, float outerRadius, float innerRatio,
                                float rotationDegrees) {
    std::vector<Vector2> out;
    // An empty list here becomes an empty shape in Polygon.
    if (points < 2 || !Finite(outerRadius) || outerRadius <= 0 || !Finite(innerRatio)) return out;
    innerRatio = std::clamp(innerRatio, 0.05f, 1.0f);
    const float step = std::numbers::pi_v<float> / static_cast<float>(points);
    // Minus 90 degrees is up, so an unrotated star stands on its lower points with a tip at the
    // top.
    const float base = -std::numbers::pi_v<float> * 0.5f + rotationDegrees * kDegToRad;
    for (int i = 0; i < points * 2; ++i) {
        // Tips and notches alternate, which makes the step half the angle between tips: 36 degrees
        // for five points.
        const float r = (i % 2 == 0) ? outerRadius : outerRadius * innerRatio;
        out.push_back(centre + RotateVec({r, 0}, base + step * static_cast<float>(i)));
    }
    return out;
}

Shape Star(Vector2 centre, int points, float outerRadius, float innerRatio, float rotationDegrees) {
    return Polygon(StarPoints(centre, points, outerRadius, innerRatio, rotationDegrees));
}

Shape Union(std::vector<Shape> shapes) {
    std::erase_if(shapes, [](const Shape& s) { return s.IsEmpty(); });
    if (shapes.empty()) return {};
    if (shapes.size() == 1) return shapes[0];
    Box bounds;
    for (const Shape& s : shapes)
        bounds = bounds.Union(s.Bounds());
    return Shape(
        [parts = std::move(shapes)](Vector2 p) {
            // The nearest part wins. Where parts overlap this can understate the depth, which
            // merely shortens the runs Raster fills at once.
            float d = kFar;
            for (const Shape& s : parts)
                d = std::min(d, s.DistanceAt(p));
            return d;
        },
        bounds);
}

Shape Union(Shape a, Shape b) {
    return Union(std::vector<Shape>{std::move(a), std::move(b)});
}

Shape Subtract(Shape from, Shape cut) {
    // An empty cut removes nothing, so the shape comes back unchanged.
    if (from.IsEmpty() || cut.IsEmpty()) return from;
    // Cutting never enlarges a shape, so its own box still fits.
    const Box bounds = from.Bounds();
    // Negating the second distance swaps its inside and outside; the larger value keeps points in
    // the first shape and out of the second.
    return Shape([a = std::move(from),
                  b = std::move(cut)](Vector2 p) { return std::max(a.DistanceAt(p), -b.DistanceAt(p)); },
                 bounds);
}

Shape Intersect(Shape a, Shape b) {
    if (a.IsEmpty() || b.IsEmpty()) return {};
    const Box bounds = a.Bounds().Intersect(b.Bounds());
    // Shapes whose boxes do not meet share no area.
    if (bounds.IsEmpty()) return {};
    return Shape([x = std::move(a),
                  y = std::move(b)](Vector2 p) { return std::max(x.DistanceAt(p), y.DistanceAt(p)); },
                 bounds);
}

Shape Inflate(Shape s, float by) {
    if (s.IsEmpty() || !Finite(by)) return s;
    // A negative amount shrinks the shape; the old box is then larger than needed but still
    // encloses it.
    const Box bounds = by > 0 ? s.Bounds().Expanded(by) : s.Bounds();
    // Lowering the distance moves the edge outwards evenly, which rounds convex corners.
    return Shape([inner = std::move(s), by](Vector2 p) { return inner.DistanceAt(p) - by; }, bounds);
}

Shape Outline(Shape s, float width) {
    if (s.IsEmpty() || !Finite(width) || width <= 0) return {};
    const float half = width * 0.5f;
    const Box bounds = s.Bounds().Expanded(half);
    // The absolute value measures from the edge on both sides, so half the width lies inside the
    // old outline and half outside.
    return Shape([inner = std::move(s), half](Vector2 p) { return std::fabs(inner.DistanceAt(p)) - half; },
                 bounds);
}

Shape Translate(Shape s, Vector2 offset) {
    if (s.IsEmpty() || !Finite(offset)) return s;
    const Box bounds = TransformedBox(s.Bounds(), [offset](Vector2 p) { return p + offset; });
    // Moving a shape means moving the query point the opposite way; Scale and Rotate work alike.
    return Shape([inner = std::move(s), offset](Vector2 p) { return inner.DistanceAt(p - offset); }, bounds);
}

Shape Scale(Shape s, float factor, Vector2 origin) {
    // Unlike Translate and Rotate, which hand the shape back unchanged, bad values here give an
    // empty shape.
    if (s.IsEmpty() || !Finite(factor) || factor <= 0 || !Finite(origin)) return {};
    const Box bounds = TransformedBox(s.Bounds(), [=](Vector2 p) { return origin + (p - origin) * factor; });
    return Shape(
        [inner = std::move(s), factor, origin](Vector2 p) {
            // The distance is measured at the original size and must be scaled back: at factor 2,
            // 3 units become 6. Otherwise it would no longer change by one per unit, and Raster
            // would misjudge its steps.
            return inner.DistanceAt(origin + (p - origin) * (1.0f / factor)) * factor;
        },
        bounds);
}

Shape Rotate(Shape s, float degrees, Vector2 pivot) {
    if (s.IsEmpty() || !Finite(degrees) || !Finite(pivot)) return s;
    const float rad = degrees * kDegToRad;
    const Box bounds =
        TransformedBox(s.Bounds(), [=](Vector2 p) { return pivot + RotateVec(p - pivot, rad); });
    return Shape([inner = std::move(s), rad,
                  pivot](Vector2 p) { return inner.DistanceAt(pivot + RotateVec(p - pivot, -rad)); },
                 bounds);
}

}  // namespace qe::Procedural
