/*
 * Draws an element as the first of three things that applies: a sprite whose texture has a size,
 * then an icon, then a flat rounded rectangle. Draw takes the screen rectangle and scales from the
 * context, fits or centres the picture in it and hands the result to the painter, outline copies
 * first so the picture covers them. AppendStamp writes down the members that Draw reads here, so a
 * member newly read by Draw has to be added there too.
 */
#include "Engine/UI/UIImage.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/SceneObject.h"
#include "Engine/Render/Stamp.h"
#include "Engine/UI/Outline.h"
#include "Engine/UI/UIPainter.h"
#include "Engine/UI/UIResources.h"

namespace qe {

namespace {

Rect Grown(const Rect& r, float by) {
    return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

// Gives null for a missing, disabled or zero-width outline, so callers need to test the pointer
// only.
const Outline* ActiveOutline(const SceneObject* o) {
    const Outline* outline = o ? o->GetComponent<Outline>() : nullptr;
    return outline && outline->Enabled() && outline->Width() > 0 ? outline : nullptr;
}

}  // namespace

Rect FitInside(const Rect& box, float aspect) {
    // Written as a negation so that a NaN aspect also gives the box back.
    if (!(aspect > 0) || box.width <= 0 || box.height <= 0) return box;
    // Starts from the full width and falls back to the full height if that is too tall. A 200 by
    // 100 box with aspect 1 first gives 200 by 200, then 100 by 100, placed 50 in from the left.
    float w = box.width, h = box.width / aspect;
    if (h > box.height) {
        h = box.height;
        w = h * aspect;
    }
    return {box.x + (box.width - w) * 0.5f, box.y + (box.height - h) * 0.5f, w, h};
}

bool UIImage::AppendStamp(std::vector<std::uint64_t>& out) const {
    stamp::Add(out, sprite.get());
    if (sprite && sprite->texture) {
        // The sprite's address stays the same when its texture is replaced, so the texture is
        // stamped as well.
        out.push_back(sprite->texture->Id());
        out.push_back(sprite->texture->Version());
    }
    out.push_back(preserveAspect ? 1u : 0u);
    // Shifted by one so that an icon numbered 0 differs from no icon.
    out.push_back(icon ? static_cast<std::uint64_t>(*icon) + 1 : 0);
    stamp::Add(out, cornerRadius);
    return true;
}

void UIImage::Draw(UIDrawContext& ctx) {
    const Rect rect = ctx.space.ScreenRect();
    const Color c = DrawColor(ctx.alpha);
    const Outline* outline = ActiveOutline(gameObject);
    // The smaller axis decides, without its sign, so outline and corner radius stay even on an
    // element that is stretched or mirrored.
    const float elementScale =
        std::min(std::fabs(ctx.space.ElementScaleX()), std::fabs(ctx.space.ElementScaleY()));
    const float outlinePx = outline ? outline->Width() * ctx.space.canvasScale * elementScale : 0;
    Color outlineColour = outline ? outline->effectColor : Color{};
    outlineColour.a *= ctx.alpha;

    if (sprite && sprite->texture && sprite->texture->width() > 0 && sprite->texture->height() > 0) {
        const Rect dst = preserveAspect ? FitInside(rect, static_cast<float>(sprite->texture->width()) /
                                                              static_cast<float>(sprite->texture->height()))
                                        : rect;
        if (outline) {
            const Vector2 d{outline->effectDistance.x * ctx.space.toScreen.scaleX,
                            outline->effectDistance.y * ctx.space.toScreen.scaleY};
            for (Vector2 s : {Vector2{1, 1}, Vector2{1, -1}, Vector2{-1, 1}, Vector2{-1, -1}})
                ctx.painter.DrawTexture(sprite->texture,
                                        {dst.x + d.x * s.x, dst.y + d.y * s.y, dst.width, dst.height},
                                        outlineColour);
        }
        ctx.painter.DrawTexture(sprite->texture, dst, c);
        return;
    }
    if (icon) {
        // Drawn at its own pixel size, so the strokes stay crisp at every screen size.
        const Rect local = ctx.space.rect;
        // Leaves out the element's own scale, so an element that grows or shrinks keeps using one
        // icon texture. 32 units at canvas scale 1.5 and pixel scale 1 ask for 48 pixels.
        const float basePx =
            std::min(local.width, local.height) * ctx.space.canvasScale * ctx.painter.PixelScale();
        const int px = static_cast<int>(std::lround(basePx));
        if (px < 1) return;
        auto tex = ctx.resources.Icon(*icon, px);
        if (!tex) return;
        const bool crisp = elementScale == 1;
        // Dividing by the pixel scale makes the unscaled icon cover exactly px target pixels; a
        // scaled one is stretched to the current rectangle instead.
        const float side =
            crisp ? static_cast<float>(px) / ctx.painter.PixelScale() : std::min(rect.width, rect.height);
        const Rect dst{rect.x + (rect.width - side) * 0.5f, rect.y + (rect.height - side) * 0.5f, side, side};
        ctx.painter.DrawTexture(tex, dst, c, crisp);
        return;
    }
    const float radius = std::max(0.0f, cornerRadius) * ctx.space.canvasScale * elementScale;
    // Adding the outline's width to the radius keeps the ring equally wide round the corners;
    // square corners stay square.
    if (outline)
        ctx.painter.FillRoundedRect(Grown(rect, outlinePx), radius > 0 ? radius + outlinePx : 0,
                                    outlineColour);
    ctx.painter.FillRoundedRect(rect, radius, c);
}

}  // namespace qe
