#pragma once
// The grass along the top of the ground: a textured band just under every upward-facing stretch of
// the ground's collision edge. Walls, overhang undersides and the cup's sides stay bare earth.
#include <memory>
#include <vector>

#include "Engine/Core/MathTypes.h"
#include "Engine/Render/Renderer.h"

namespace qe {
class SceneObject;
class Texture;
}  // namespace qe

namespace qarvel {

class SurfaceGrassRenderer : public qe::Renderer {
public:
    // One tile of the texture spans tileLength world units along the surface; v runs from the
    // surface (0) down to the band's lower edge (1).
    std::shared_ptr<qe::Texture> texture;
    float thickness = 0.16f;
    float tileLength = 1.0f;
    // A stretch gets grass when its outward normal points at least this much upwards (about 75
    // degrees of slope at most).
    float minUpFacing = 0.26f;
    // How far the band's top edge stands above the ground line, so no ground pixel peeks over it.
    float lip = 0.012f;
    // The cup: no grass inside it (its floor faces up but lies under the rim). The object stands on
    // the cup bottom; the cup is 2 x cupHalfWidth wide and cupDepth deep.
    qe::SceneObject* cup = nullptr;
    float cupHalfWidth = 0.17f;
    float cupDepth = 0.44f;
    // Multiplies the texture: the grass under a course's own light (night, rain).
    qe::Color tint{1, 1, 1, 1};

    void Draw(const qe::RenderContext& context) override;
    // Still while the outline, the cup and the look stay the same.
    bool AppendStamp(std::vector<std::uint64_t>& stamp) const override;

    struct Band {
        std::vector<qe::RenderContext::Vertex> vertices;
        std::vector<int> indices;
    };
    // The band under a clockwise outline (ground on the right of the direction of travel), in the
    // outline's own coordinates. Pieces never cross a tile boundary, so each quad maps into one tile.
    // Stretches whose middle lies inside `skip` get none either.
    struct Box {
        float xMin, yMin, xMax, yMax;
    };
    static constexpr Box kNoBox{1, 1, 0, 0};
    static Band BuildBand(const std::vector<qe::Vector2>& outline, float thickness, float tileLength,
                          float minUpFacing, Box skip = kNoBox, float lip = 0);

private:
    std::vector<qe::Vector2> builtFrom;
    qe::Vector3 builtCup{};
    qe::Color builtTint{1, 1, 1, 1};
    Band band;
};

}  // namespace qarvel
