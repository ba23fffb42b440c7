/*
 * Turns a sprite and its object's placement into one textured quad, and lists what that quad
 * depends on as a stamp, so a still sprite can stay in a cached layer until something changes.
 */
#include "Engine/Render/SpriteRenderer.h"

#include "Engine/Core/SceneObject.h"

namespace qe {

void SpriteRenderer::Draw(const RenderContext& ctx) {
    if (!sprite || !sprite->texture) return;
    Transform& t = transform();
    Vector3 p = t.Position();
    Vector3 s = t.LossyScale();
    ctx.DrawQuad({p.x, p.y}, {sprite->WorldWidth() * s.x, sprite->WorldHeight() * s.y},
                 t.Rotation().ZAngleDegrees(), {sprite->pivotX, sprite->pivotY}, sprite->texture, color,
                 flipX, flipY);
}

bool SpriteRenderer::AppendStamp(std::vector<std::uint64_t>& stamp) const {
    StampTransform(stamp);
    Stamp(stamp, sprite.get());
    if (sprite) {
        Stamp(stamp, sprite->texture);
        Stamp(stamp, sprite->pixelsPerUnit);
        Stamp(stamp, sprite->pivotX);
        Stamp(stamp, sprite->pivotY);
    }
    Stamp(stamp, color);
    // Both flags share one word: flipX alone gives 1, flipY alone 2, both 3.
    stamp.push_back((flipX ? 1u : 0u) | (flipY ? 2u : 0u));
    return true;
}

}  // namespace qe
