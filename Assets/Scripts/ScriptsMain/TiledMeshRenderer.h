#pragma once
// Draws a large mesh with a repeating texture (the ground), one texture tile per uv unit, by cutting
// its triangles along the tile grid. Every piece then maps into a single tile, so no big repeated
// picture has to be made, and no triangle handed to the renderer is larger than a tile: the software
// renderer mis-draws and can crash on huge textured triangles that reach far off the screen. A flat
// fill in `baseColor` underneath hides any hairline between the pieces.
#include <cstdint>
#include <memory>
#include <vector>

#include "Engine/Render/MeshRenderer.h"

namespace qarvel {

class TiledMeshRenderer : public qe::MeshRenderer {
public:
    qe::Color baseColor{1, 1, 1, 1};

    void Draw(const qe::RenderContext& context) override;

    struct Piece {
        std::vector<qe::RenderContext::Vertex> vertices;
        std::vector<int> indices;
        float xMin = 0, xMax = 0, yMin = 0, yMax = 0;  // world bounds, to skip what is off the screen
    };
    // The mesh's triangles cut along integer u and v, in world space through `toWorld`; texture
    // coordinates are within one tile (v flipped: texture rows run downwards).
    static std::vector<Piece> CutIntoTiles(const qe::Mesh& mesh, const qe::Transform& toWorld,
                                           qe::Color tint);

    // The same triangles with no two neighbours in the list forming a rectangle: the software renderer
    // draws such a pair as a scaled picture with whole-pixel edges, which leaves one-pixel cracks
    // between neighbouring tiles. Even-numbered triangles first, then the odd ones.
    static std::vector<int> SpreadTriangles(const std::vector<int>& indices);

private:
    std::vector<Piece> pieces;
    const qe::Mesh* cutMesh = nullptr;
    std::uint64_t cutVersion = 0;
    qe::Vector3 cutPosition{}, cutScale{};
    qe::Color cutTint{};
    std::uint64_t cutTexture = 0, cutTextureVersion = 0;
};

}  // namespace qarvel
