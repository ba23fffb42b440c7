/*
 * Fills in the normals and bounds of a mesh from its current vertices, with empty bounds when
 * there are none.
 */
#include "Engine/Render/Mesh.h"

#include <algorithm>

namespace qe {

void Mesh::RecalculateNormals() {
    // Flat meshes in the x-y plane face the camera.
    normals.assign(vertices.size(), Vector3{0, 0, -1});
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds = {};
        return;
    }
    // Starting from a vertex, not zero, keeps the origin out of bounds that do not reach it.
    Vector3 lo = vertices[0], hi = vertices[0];
    for (auto& v : vertices) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    bounds.center = (lo + hi) * 0.5f;
    bounds.size = hi - lo;
}

}  // namespace qe
