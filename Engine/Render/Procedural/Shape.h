#pragma once
// Shapes as signed distance fields in pixel space (x right, y down, negative inside). Filling a shape
// turns the distance at each pixel centre into coverage, which gives one-pixel anti-aliased edges at
// any size, and lets icons be combined (union, cut-out) before they are drawn once, without seams.
#include <functional>
#include <vector>

#include "Engine/Core/MathTypes.h"

namespace qe::Procedural {

float Dot(Vector2 a, Vector2 b);
float Length(Vector2 v);

// Axis-aligned box; an empty box has min > max.
struct Box {
    float minX = 1, minY = 1, maxX = 0, maxY = 0;
    static Box FromSize(float x, float y, float w, float h) { return {x, y, x + w, y + h}; }
    bool IsEmpty() const { return !(minX <= maxX && minY <= maxY); }
    Box Expanded(float by) const;
    Box Union(const Box& o) const;
    Box Intersect(const Box& o) const;
};

class Shape {
public:
    using Distance = std::function<float(Vector2)>;

    Shape() = default;  // the empty shape: nothing is inside
    Shape(Distance distance, Box bounds);

    // Signed distance in pixels from p to the outline; +large for the empty shape.
    float DistanceAt(Vector2 p) const;
    // Every point with distance <= 0 lies inside these bounds.
    const Box& Bounds() const { return bounds_; }
    bool IsEmpty() const { return !distance_ || bounds_.IsEmpty(); }

private:
    Distance distance_;
    Box bounds_;
};

// Primitives. Invalid arguments (non-finite, negative sizes, too few points) give the empty shape.
Shape Circle(Vector2 centre, float radius);
Shape Ellipse(Vector2 centre, Vector2 radii);
Shape RoundedRect(const Box& box, float cornerRadius);
Shape Polygon(std::vector<Vector2> points);  // any simple polygon, either winding
// A stroke with round caps and joins: the set of points within width/2 of the line.
Shape Segment(Vector2 a, Vector2 b, float width);
Shape Polyline(std::vector<Vector2> points, float width, bool closed = false);
// Circular arc stroke with round caps. Angles in degrees from +x, growing clockwise on screen (y down).
Shape Arc(Vector2 centre, float radius, float startDegrees, float sweepDegrees, float width);
Shape Ring(Vector2 centre, float radius, float width);

// Outline points of a star with `points` tips; inner radius = outer * innerRatio. The first tip points
// up, turned clockwise by rotationDegrees.
std::vector<Vector2> StarPoints(Vector2 centre, int points, float outerRadius, float innerRatio,
                                float rotationDegrees = 0);
Shape Star(Vector2 centre, int points, float outerRadius, float innerRatio, float rotationDegrees = 0);

// Combinators.
Shape Union(std::vector<Shape> shapes);
Shape Union(Shape a, Shape b);
Shape Subtract(Shape from, Shape cut);
Shape Intersect(Shape a, Shape b);
Shape Inflate(Shape s, float by);     // grows (rounding corners) or, with by < 0, shrinks
Shape Outline(Shape s, float width);  // a stroke of the given width centred on the outline
Shape Translate(Shape s, Vector2 offset);
Shape Scale(Shape s, float factor, Vector2 origin = {0, 0});
Shape Rotate(Shape s, float degrees, Vector2 pivot);  // clockwise on screen

}  // namespace qe::Procedural
