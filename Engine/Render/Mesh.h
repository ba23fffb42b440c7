/*
 * Holds the geometry and the look of a drawn shape, with a version number by which a cache can
 * tell that the geometry changed. The setters raise it themselves, but the vectors are public, so
 * code that edits them in place must call Touch. Normals and bounds stay as they were until their
 * Recalculate methods run.
 */
#pragma once
// Triangles in an object's local space, with texture coordinates.
#include <cstdint>
#include <memory>
#include <vector>

#include "Engine/Core/MathTypes.h"

namespace qe {

struct Bounds {
    Vector3 center{};
    Vector3 size{};
    Vector3 Min() const { return center - size * 0.5f; }
    Vector3 Max() const { return center + size * 0.5f; }
};

class Mesh {
public:
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<int> triangles;
    std::vector<Vector3> normals;
    Bounds bounds;

    void SetVertices(std::vector<Vector3> v) {
        vertices = std::move(v);
        Touch();
    }
    void SetUV(std::vector<Vector2> u) {
        uv = std::move(u);
        Touch();
    }
    void SetTriangles(std::vector<int> t) {
        triangles = std::move(t);
        Touch();
    }
    void RecalculateNormals();
    void RecalculateBounds();
    std::uint64_t Version() const { return version; }
    void Touch() { ++version; }

private:
    // Starts at 1, so a cache that begins at 0 never matches a new mesh.
    std::uint64_t version = 1;
};

struct Material {
    Color color{1, 1, 1, 1};
    std::shared_ptr<class Texture> mainTexture;
    static std::shared_ptr<Material> Make(Color c, std::shared_ptr<class Texture> t = nullptr) {
        auto m = std::make_shared<Material>();
        m->color = c;
        m->mainTexture = std::move(t);
        return m;
    }
};

}  // namespace qe
