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

}  // namespace qe
