/*
 * Turns rectangles in y-up screen pixels into SDL triangles on a y-down target. The public draw
 * methods share one path: reject what cannot show, map the corners to target pixels, ask the
 * render system through Reaches whether that area needs drawing, then submit and count the call.
 * Flat shapes have both corners snapped, while pictures keep their exact size. FillRoundedRect
 * takes its soft corners from a disc texture and falls back to FillRect without one.
 */
#include "Engine/UI/UIPainter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "Engine/Render/RenderSystem.h"
#include "Engine/Render/Texture.h"
#include "Engine/UI/UIResources.h"

namespace qe {

namespace {

SDL_Color ToSdl(Color c) {
    auto b = [](float v) {
        // Non-finite values become 0 before the clamp, because rounding a NaN to an integer has no
        // defined result. 0.5 gives 127.5, which rounds to 128.
        return static_cast<Uint8>(std::lround(std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f) * 255.0f));
    };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

bool Drawable(const Rect& r, Color c) {
    return c.a > 0 && r.width > 0 && r.height > 0 && std::isfinite(r.x) && std::isfinite(r.y) &&
           std::isfinite(r.width) && std::isfinite(r.height);
}

// Whether a shape over these vertices is to be drawn (onto a kept screen, only where it changed).
bool Reaches(RenderSystem& system, const SDL_Vertex* v, int n) {
    // The box is seeded from the first vertex, so n must be at least 1.
    float minX = v[0].position.x, maxX = minX, minY = v[0].position.y, maxY = minY;
    for (int i = 1; i < n; ++i) {
        minX = std::min(minX, v[i].position.x);
        maxX = std::max(maxX, v[i].position.x);
        minY = std::min(minY, v[i].position.y);
        maxY = std::max(maxY, v[i].position.y);
    }
    return system.Touch(BoxAround(minX, minY, maxX, maxY));
}

}  // namespace

UIPainter::UIPainter(SDL_Renderer* renderer, RenderSystem& system, UIResources& res, int targetWidth,
                     int targetH, int screenWidth, int screenHeight)
    : target(renderer), textures(system), resources(res), targetHeight(targetH) {
    // A screen size of zero or less keeps the scale at 1 instead of dividing by it.
    if (screenWidth > 0) scaleX = static_cast<float>(targetWidth) / static_cast<float>(screenWidth);
    if (screenHeight > 0) scaleY = static_cast<float>(targetH) / static_cast<float>(screenHeight);
}

UIPainter::Point UIPainter::ToTarget(float x, float y) const {
    // Flips y: with a target 720 high and a screen 1440 high, y = 1440 lands on row 0 and y = 0 on
    // row 720.
    return {x * scaleX, static_cast<float>(targetHeight) - y * scaleY};
}

UIPainter::Point UIPainter::Snapped(float x, float y) const {
    const Point p = ToTarget(x, y);
    // Corners are rounded by position, not by size, so two rectangles sharing an edge round it to
    // the same pixel and leave neither gap nor overlap.
    return {std::round(p.x), std::round(p.y)};
}

void UIPainter::FillRect(const Rect& rect, Color colour) {
    if (!target || !Drawable(rect, colour)) return;
    const SDL_Color c = ToSdl(colour);
    // The flip makes yMax the top row, so a is the upper-left corner on the target and b the
    // lower-right.
    const Point a = Snapped(rect.xMin(), rect.yMax()), b = Snapped(rect.xMax(), rect.yMin());
    SDL_Vertex v[4] = {
        {{a.x, a.y}, c, {0, 0}}, {{b.x, a.y}, c, {0, 0}}, {{b.x, b.y}, c, {0, 0}}, {{a.x, b.y}, c, {0, 0}}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    if (!Reaches(textures, v, 4)) return;
    SDL_RenderGeometry(target, nullptr, v, 4, idx, 6);
    ++drawCalls;
}

void UIPainter::FillRoundedRect(const Rect& rect, float radius, Color colour) {
    if (!target || !Drawable(rect, colour)) return;
    const Point a = Snapped(rect.xMin(), rect.yMax()), b = Snapped(rect.xMax(), rect.yMin());
    const float w = b.x - a.x, h = b.y - a.y;
    // The smaller scale keeps corners round when the axes differ. A radius of 50 on a 100 by 20
    // box at scale 1 is cut to 10.
    const float r =
        std::min(std::isfinite(radius) ? radius * std::min(scaleX, scaleY) : 0.0f, std::min(w, h) * 0.5f);
    // The second limit is rounded down so opposite corners cannot overlap. With a shorter side of
    // 15, r is 7.5 and would round to 8, but the limit gives 7.
    const int rPx = std::min(static_cast<int>(std::floor(r + 0.5f)), static_cast<int>(std::min(w, h) * 0.5f));
    std::shared_ptr<Texture> corner = rPx >= 1 ? resources.CornerTexture(rPx) : nullptr;
    SDL_Texture* gpu = corner ? textures.Get(target, corner) : nullptr;
    // Reached for a radius under one pixel, one too large for a corner texture, or a failed
    // texture lookup: the shape is then drawn with square corners.
    if (!gpu) {
        FillRect(rect, colour);
        return;
    }
    // The corner picture is a disc of radius rPx filling its square. It is laid as nine patches: its
    // quarters in the corners, its middle row and column stretched along the edges, whose outer texels
    // are fully inside the disc, so the edges stay straight and only the corners are soft.
    const float k = static_cast<float>(rPx);
    const float xs[4] = {a.x, a.x + k, b.x - k, b.x};
    const float ys[4] = {a.y, a.y + k, b.y - k, b.y};
    const float uv[4] = {0, 0.5f, 0.5f, 1};
    const SDL_Color c = ToSdl(colour);
    SDL_Vertex v[16];
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i)
            v[j * 4 + i] = {{xs[i], ys[j]}, c, {uv[i], uv[j]}};
    // Nine patches of two triangles need 54 indices. Vertices lie in rows of four, so p + 4 is the
    // one below p and p + 5 the one diagonally across.
    int idx[54];
    int n = 0;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const int p = j * 4 + i;
            const int quad[6] = {p, p + 1, p + 5, p, p + 5, p + 4};
            for (int q : quad)
                idx[n++] = q;
        }
    if (!Reaches(textures, v, 16)) return;
    SDL_RenderGeometry(target, gpu, v, 16, idx, n);
    ++drawCalls;
}

void UIPainter::DrawTexture(const std::shared_ptr<Texture>& texture, const Rect& rect, Color tint,
                            bool snap) {
    if (!target || !texture || !Drawable(rect, tint)) return;
    SDL_Texture* gpu = textures.Get(target, texture);
    if (!gpu) return;
    Point a = ToTarget(rect.xMin(), rect.yMax()), b = ToTarget(rect.xMax(), rect.yMin());
    if (snap) {
        // Both corners move by the same amount, so the size is untouched: an edge pair at 10.4 and
        // 42.4 becomes 10 and 42, still 32 wide. Rounding each alone could stretch the picture by
        // a pixel.
        const float dx = std::round(a.x) - a.x, dy = std::round(a.y) - a.y;
        a = {a.x + dx, a.y + dy};
        b = {b.x + dx, b.y + dy};
    }
    const SDL_Color c = ToSdl(tint);
    SDL_Vertex v[4] = {
        {{a.x, a.y}, c, {0, 0}}, {{b.x, a.y}, c, {1, 0}}, {{b.x, b.y}, c, {1, 1}}, {{a.x, b.y}, c, {0, 1}}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    if (!Reaches(textures, v, 4)) return;
    SDL_RenderGeometry(target, gpu, v, 4, idx, 6);
    ++drawCalls;
}

}  // namespace qe
