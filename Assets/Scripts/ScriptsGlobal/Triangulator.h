#pragma once
// Ear-clipping triangulation of a simple polygon, used to fill the ground of a course.
// Everything is single precision so the same outline always gives the same triangles.
#include <span>
#include <vector>

#include "Engine/Core/MathTypes.h"

namespace qarvel {

class Triangulator {
public:
    explicit Triangulator(std::span<const qe::Vector2> points);

    // Vertex indices into the given points, three per triangle, each triangle clockwise.
    // A polygon that cannot be clipped completely (self-crossing or degenerate) yields the
    // triangles found before the search gave up, counter-clockwise and in the order found.
    std::vector<int> Triangulate();

private:
    float Area() const;
    bool Snip(int u, int v, int w, int n, const std::vector<int>& V) const;
    static bool InsideTriangle(qe::Vector2 A, qe::Vector2 B, qe::Vector2 C, qe::Vector2 P);

    std::vector<qe::Vector2> m_points;
    float epsilon;
};

}  // namespace qarvel
