/*
 * Draws a caption from textures that are rebuilt only when something they depend on changes. Draw
 * calls Prepare, which gathers the text, pixel size, wrapping and outline into a key and compares
 * it with the last one; on a difference it fetches new pictures and makes textures of them.
 * Colour, alpha and the element's own scale stay out of the key and are applied while drawing, so
 * fades and scale animations reuse the same textures. FittedPixelSize and PreferredSize measure
 * text and cache their last answer.
 */
#include "Engine/UI/Text.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/SceneObject.h"
#include "Engine/Render/Stamp.h"
#include "Engine/Render/Texture.h"
#include "Engine/UI/Outline.h"
#include "Engine/UI/UIPainter.h"
#include "Engine/UI/UIResources.h"

namespace qe {

namespace {

// Letter sizes are whole pixels from 1 to the renderer's largest.
int ToPixels(float size, float scale) {
    const float px = size * scale;
    // A size that is not finite becomes 0, which Prepare treats as nothing to draw; the clamp also
    // keeps the conversion to int in range.
    if (!std::isfinite(px)) return 0;
    return static_cast<int>(std::lround(std::clamp(px, 0.0f, 512.0f)));
}

TextAlign AlignOf(TextAnchor a) {
    // Relies on the anchors being numbered row by row, three to a row, in the order left, centre,
    // right.
    switch (static_cast<int>(a) % 3) {
        case 0:
            return TextAlign::Left;
        case 2:
            return TextAlign::Right;
        default:
            return TextAlign::Center;
    }
}

}  // namespace

// Letters and stroke are rendered in opaque white, so the colours passed when the texture is drawn
// decide the look.
TextStyle CaptionStyle(int px, bool bold, TextAlign align, int wrapPx, float lineSpacing, int outlinePx) {
    TextStyle s;
    s.sizePx = static_cast<float>(px);
    s.bold = bold;
    s.r = s.g = s.b = s.a = 255;
    s.outline = outlinePx > 0;
    s.outlinePx = static_cast<float>(outlinePx);
    s.outlineR = s.outlineG = s.outlineB = s.outlineA = 255;
    s.align = align;
    s.wrapWidthPx = std::max(0, wrapPx);
    s.lineSpacing = lineSpacing;
    return s;
}

Text::Text() {
    color = Color::Hex(0x263238);
    // Captions rarely should catch presses: a label over a button (or following the finger) must not
    // take the button's click away.
    raycastTarget = false;
}

int Text::FittedPixelSize(UIResources& resources, int widthPx, int heightPx, float canvasScale) {
    const int lo = std::max(1, ToPixels(std::min(minSize, maxSize), canvasScale));
    const int hi = std::max(lo, ToPixels(std::max(minSize, maxSize), canvasScale));
    // These are the inputs of the search below, so an unchanged caption is not measured again each
    // frame. A finished search stores at least 1, so a fitPx of 0 is no result yet.
    FitKey k{text, bold, widthPx, heightPx, lo, hi, lineSpacing};
    if (k == fitKey && fitPx > 0) return fitPx;
    auto fits = [&](int px) {
        const TextSize s = resources.Fonts().Measure(
            text, CaptionStyle(px, bold, TextAlign::Center, wrap ? widthPx : 0, lineSpacing, 0));
        return s.width <= widthPx && s.height <= heightPx;
    };
    // The smallest size stands when even it does not fit.
    int best = lo, a = lo + 1, b = hi;
    // Binary search that takes it that a larger size never fits where a smaller one does not. With
    // lo 10, hi 40 and 23 the largest that fits, it tries 25, 17, 21, 23 and 24, then stops with
    // best at 23.
    while (a <= b) {
        const int mid = a + (b - a) / 2;
        if (fits(mid)) {
            best = mid;
            a = mid + 1;
        } else {
            b = mid - 1;
        }
    }
    fitKey = std::move(k);
    fitPx = best;
    return best;
}

void Text::Prepare(UIResources& resources, const UISpace& space) {
    const Outline* outline = gameObject ? gameObject->GetComponent<Outline>() : nullptr;
    const bool outlined = outline && outline->Enabled() && outline->Width() > 0;
    const float scale = space.canvasScale;
    // Sizes are rounded to whole pixels, so a tiny change in the rectangle does not by itself
    // alter the key.
    const int widthPx = static_cast<int>(std::floor(std::max(0.0f, space.rect.width * scale) + 0.5f));
    const int heightPx = static_cast<int>(std::floor(std::max(0.0f, space.rect.height * scale) + 0.5f));

    PictureKey next;
    next.text = text;
    next.bold = bold;
    next.align = AlignOf(alignment);
    next.lineSpacing = lineSpacing;
    next.outlinePx = outlined ? std::max(1, ToPixels(outline->Width(), scale)) : 0;
    next.px = text.empty() ? 0
              : bestFit    ? FittedPixelSize(resources, widthPx, heightPx, scale)
                           : ToPixels(fontSize, scale);
    // The stroke takes its width from the wrapping width on each side.
    next.wrapPx = wrap ? std::max(1, widthPx - 2 * next.outlinePx) : 0;
    // A matching key is enough when there is nothing to draw; otherwise a picture that could not
    // be had last time is asked for again.
    if (next == key && (fillPicture || next.px == 0)) return;

    key = std::move(next);
    fillPicture.reset();
    outlinePicture.reset();
    fillTexture.reset();
    outlineTexture.reset();
    outlinePad = key.outlinePx;
    if (key.text.empty() || key.px <= 0) return;
    ++redraws;
    fillPicture = resources.Texts().Get(
        key.text, CaptionStyle(key.px, key.bold, key.align, key.wrapPx, key.lineSpacing, 0));
    if (fillPicture && !fillPicture->Empty()) fillTexture = Texture::Make(*fillPicture);
    // Fill and outline must break lines at the same places. In a width of 200 with a stroke of 3
    // the fill wraps at 194, and the outline is given 194 + 6 = 200 to make room for its stroke.
    if (key.outlinePx > 0) {
        // The outline picture holds the letters and their stroke; the fill is drawn over it.
        outlinePicture =
            resources.Texts().Get(key.text, CaptionStyle(key.px, key.bold, key.align,
                                                         key.wrapPx > 0 ? key.wrapPx + 2 * key.outlinePx : 0,
                                                         key.lineSpacing, key.outlinePx));
        if (outlinePicture && !outlinePicture->Empty()) outlineTexture = Texture::Make(*outlinePicture);
    }
}

Vector2 Text::PreferredSize(UIResources& resources, float canvasScale) {
    // Written as a negation so that a NaN scale is turned away too, before the division below.
    if (text.empty() || !(canvasScale > 0)) return {};
    // The natural size is measured without wrapping, and at the largest size when bestFit is on.
    // The result is divided by the scale to give canvas units: 180 pixels at a scale of 1.5 are
    // 120 units.
    MeasureKey k{text, ToPixels(bestFit ? maxSize : fontSize, canvasScale), bold, lineSpacing};
    if (k == measureKey) return measured;
    const TextSize s =
        resources.Fonts().Measure(text, CaptionStyle(k.px, bold, TextAlign::Center, 0, lineSpacing, 0));
    measureKey = std::move(k);
    measured = {static_cast<float>(s.width) / canvasScale, static_cast<float>(s.height) / canvasScale};
    return measured;
}

bool Text::AppendStamp(std::vector<std::uint64_t>& out) const {
    stamp::Add(out, text);
    for (float f : {fontSize, lineSpacing, minSize, maxSize})
        stamp::Add(out, f);
    // The flags take the lowest three bits and the alignment starts at bit 8, so they cannot
    // overlap: bold and wrap with alignment value 4 give 3 + 1024 = 1027.
    out.push_back((bold ? 1u : 0u) | (wrap ? 2u : 0u) | (bestFit ? 4u : 0u) |
                  static_cast<std::uint64_t>(alignment) << 8);
    return true;
}

void Text::Draw(UIDrawContext& ctx) {
    Prepare(ctx.resources, ctx.space);
    if (!fillTexture) return;
    const Rect rect = ctx.space.ScreenRect();
    const float sx = ctx.space.ElementScaleX(), sy = ctx.space.ElementScaleY();
    // The pictures are made at the canvas scale, so only an element scale of 1 maps one texel to
    // one pixel.
    const bool crisp = sx == 1 && sy == 1;
    const float w = static_cast<float>(fillTexture->width()) * sx,
                h = static_cast<float>(fillTexture->height()) * sy;
    const Vector2 f = AnchorFraction(alignment);
    // The space left over is split by the alignment. It is negative when the text is larger than
    // its rectangle, and the text then spills over in the same proportion.
    const float x = rect.x + (rect.width - w) * f.x, y = rect.y + (rect.height - h) * f.y;
    const Color c = DrawColor(ctx.alpha);
    if (outlineTexture) {
        const Outline* outline = gameObject->GetComponent<Outline>();
        Color oc = outline ? outline->effectColor : Color{0, 0, 0, 1};
        // The outline fades along with the letters, through the text's own alpha, its tint and the
        // groups above it.
        oc.a *= c.a;
        const float pad = static_cast<float>(outlinePad);
        // Drawn before the fill, so the letters end up on top. Its picture has a margin of
        // outlinePad on each side, so it starts that much further left and lower to line up with
        // the fill.
        ctx.painter.DrawTexture(outlineTexture,
                                {x - pad * sx, y - pad * sy, static_cast<float>(outlineTexture->width()) * sx,
                                 static_cast<float>(outlineTexture->height()) * sy},
                                oc, crisp);
    }
    ctx.painter.DrawTexture(fillTexture, {x, y, w, h}, c, crisp);
}

}  // namespace qe
