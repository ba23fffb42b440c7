#include "Assets/Scripts/ScriptsGlobal/Triangulator.h"

#include <algorithm>
#include <cfloat>
#include <limits>

namespace qarvel {

namespace {

// The smallest positive float the processor actually keeps. Where subnormals are flushed to
// zero (or read as zero) the smallest subnormal would compare as 0, so the smallest normal
// value takes its place. Checked at run time because the mode is a per-thread setting.
float SmallestPositiveFloat() {
    volatile float tiny = std::numeric_limits<float>::denorm_min();
    volatile float half = FLT_MIN;
    const float halved = half / 2.0f;
    const bool keepsSubnormals = tiny > 0.0f && halved > 0.0f;
    return keepsSubnormals ? std::numeric_limits<float>::denorm_min() : FLT_MIN;
}

}  // namespace

Triangulator::Triangulator(std::span<const qe::Vector2> points)
    : m_points(points.begin(), points.end()), epsilon(SmallestPositiveFloat()) {}

std::vector<int> Triangulator::Triangulate() {
    std::vector<int> indices;
    const int n = static_cast<int>(m_points.size());
    if (n < 3) return indices;

    // V walks the outline counter-clockwise whatever the input's orientation.
    std::vector<int> V(static_cast<size_t>(n));
    if (Area() > 0.0f) {
        for (int i = 0; i < n; ++i)
            V[static_cast<size_t>(i)] = i;
    } else {
        for (int i = 0; i < n; ++i)
            V[static_cast<size_t>(i)] = n - 1 - i;
    }

    int nv = n;
    int count = 2 * nv;  // a full lap without an ear means the outline cannot be clipped
    for (int v = nv - 1; nv > 2;) {
        if (count-- <= 0) return indices;

        int u = v;
        if (nv <= u) u = 0;
        v = u + 1;
        if (nv <= v) v = 0;
        int w = v + 1;
        if (nv <= w) w = 0;

        if (Snip(u, v, w, nv, V)) {
            indices.push_back(V[static_cast<size_t>(u)]);
            indices.push_back(V[static_cast<size_t>(v)]);
            indices.push_back(V[static_cast<size_t>(w)]);
            V.erase(V.begin() + v);
            --nv;
            count = 2 * nv;
        }
    }

    std::reverse(indices.begin(), indices.end());
    return indices;
}

float Triangulator::Area() const {
    const int n = static_cast<int>(m_points.size());
    float A = 0.0f;
    for (int p = n - 1, q = 0; q < n; p = q++) {
        const qe::Vector2 pval = m_points[static_cast<size_t>(p)];
        const qe::Vector2 qval = m_points[static_cast<size_t>(q)];
        A += pval.x * qval.y - qval.x * pval.y;
    }
    return A * 0.5f;
}

bool Triangulator::Snip(int u, int v, int w, int n, const std::vector<int>& V) const {
    const qe::Vector2 A = m_points[static_cast<size_t>(V[static_cast<size_t>(u)])];
    const qe::Vector2 B = m_points[static_cast<size_t>(V[static_cast<size_t>(v)])];
    const qe::Vector2 C = m_points[static_cast<size_t>(V[static_cast<size_t>(w)])];
    // Only a strictly left turn at B is an ear: collinear and reflex corners are never clipped.
    if (epsilon > (B.x - A.x) * (C.y - A.y) - (B.y - A.y) * (C.x - A.x)) return false;
    for (int p = 0; p < n; ++p) {
        if (p == u || p == v || p == w) continue;
        if (InsideTriangle(A, B, C, m_points[static_cast<size_t>(V[static_cast<size_t>(p)])])) return false;
    }
    return true;
}

bool Triangulator::InsideTriangle(qe::Vector2 A, qe::Vector2 B, qe::Vector2 C, qe::Vector2 P) {
    // Points on an edge or a corner count as inside, so they block the ear.
    const float ax = C.x - B.x, ay = C.y - B.y;
    const float bx = A.x - C.x, by = A.y - C.y;
    const float cx = B.x - A.x, cy = B.y - A.y;
    // Written as !(>= 0) so that a NaN product never lets a point count as inside.
    const float aCrossBp = ax * (P.y - B.y) - ay * (P.x - B.x);
    if (!(aCrossBp >= 0.0f)) return false;
    const float bCrossCp = bx * (P.y - C.y) - by * (P.x - C.x);
    if (!(bCrossCp >= 0.0f)) return false;
    const float cCrossAp = cx * (P.y - A.y) - cy * (P.x - A.x);
    return cCrossAp >= 0.0f;
}

}  // namespace qarvel
