#pragma once
#include <memory>

#include "Engine/Core/Component.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/Renderer.h"

namespace qe {

class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> mesh;
};

// Draws the object's mesh filter with a material. A texture repeats over the mesh's uv range.
class MeshRenderer : public Renderer {
public:
    std::shared_ptr<Material> material = Material::Make({1, 1, 1, 1});
    void Draw(const RenderContext& context) override;
    bool AppendStamp(std::vector<std::uint64_t>& stamp) const override;

private:
    // Repetition is baked into one texture spanning the mesh's uv range.
    std::shared_ptr<Texture> baked;
    std::uint64_t bakedMeshVersion = 0;
    std::uint64_t bakedTextureId = 0, bakedTextureVersion = 0;
    const Mesh* bakedMesh = nullptr;
    Vector2 uvMin{}, uvSpan{1, 1};
};

}  // namespace qe
