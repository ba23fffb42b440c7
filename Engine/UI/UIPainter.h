#pragma once
// Draws the interface's primitives into an SDL renderer: flat and rounded rectangles with
// anti-aliased corners at any size, and pictures tinted by a colour. Takes rectangles in screen
// pixels (origin bottom-left, y up) and maps them onto the target, which may be larger or smaller
// than the engine's screen.
#include <memory>

#include "Engine/Core/MathTypes.h"
#include "Engine/UI/UIGeometry.h"

struct SDL_Renderer;

namespace qe {

class RenderSystem;
class Texture;
class UIResources;

class UIPainter {
public:
    UIPainter(SDL_Renderer* target, RenderSystem& textures, UIResources& resources, int targetWidth,
              int targetHeight, int screenWidth, int screenHeight);

    void FillRect(const Rect& rect, Color colour);
    // Corners of `radius` screen pixels, limited to half the shorter side.
    void FillRoundedRect(const Rect& rect, float radius, Color colour);
    // The whole picture stretched over the rectangle and multiplied by the colour. With `snap` the
    // corner lands on a whole target pixel, which keeps pictures drawn at their own size crisp.
    void DrawTexture(const std::shared_ptr<Texture>& texture, const Rect& rect, Color tint,
                     bool snap = false);

    // Target pixels per screen pixel.
    float PixelScale() const { return scaleX; }
    int DrawCalls() const { return drawCalls; }

private:
    struct Point {
        float x, y;
    };
    Point ToTarget(float x, float y) const;
    // Flat shapes land on whole target pixels: edges stay sharp, and rounding noise in the layout
    // cannot add a stray row.
    Point Snapped(float x, float y) const;

    SDL_Renderer* target;
    RenderSystem& textures;
    UIResources& resources;
    int targetHeight;
    float scaleX = 1, scaleY = 1;
    int drawCalls = 0;
};

}  // namespace qe
