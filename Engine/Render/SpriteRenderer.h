#pragma once
#include <memory>

#include "Engine/Render/Renderer.h"
#include "Engine/Render/Texture.h"

namespace qe {

// Draws a sprite at the object's placement, tinted by a colour.
class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;
    Color color{1, 1, 1, 1};
    bool flipX = false, flipY = false;
    void Draw(const RenderContext& context) override;
    bool AppendStamp(std::vector<std::uint64_t>& stamp) const override;
};

}  // namespace qe
