#pragma once
// Base of everything drawn in the world. Drawn in order of sortingOrder, then from far (high z) to near.
#include <cstdint>
#include <memory>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/MathTypes.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_FRect;

namespace qe {

class Camera;
class Texture;
class RenderSystem;

// What a renderer needs to draw one frame: the target, the camera and world-to-pixel conversion.
struct RenderContext {
    SDL_Renderer* target = nullptr;
    RenderSystem* system = nullptr;
    const Camera* camera = nullptr;
    int width = 0, height = 0;

    // World point to target pixel (y down).
    float PixelX(float worldX) const;
    float PixelY(float worldY) const;
    float PixelsPerUnit() const;
    SDL_Texture* Get(const std::shared_ptr<Texture>& texture) const;

    struct Vertex {
        Vector2 world;
        Color color;
        Vector2 uv;
    };
    // Triangles in world coordinates, textured or flat.
    void DrawTriangles(const std::vector<Vertex>& vertices, const std::vector<int>& indices,
                       const std::shared_ptr<Texture>& texture) const;
    // A textured quad: centre, size in world units, rotation about z in degrees.
    void DrawQuad(Vector2 center, Vector2 size, float degrees, Vector2 pivot,
                  const std::shared_ptr<Texture>& texture, Color tint, bool flipX = false,
                  bool flipY = false) const;
    // An upright picture filling a world rectangle around `center`, shown only above `cutY`: what
    // stands in front hides the rest. A cut below the picture shows all of it.
    void DrawUprightAbove(Vector2 center, Vector2 size, const std::shared_ptr<Texture>& texture, Color tint,
                          float cutY) const;

private:
    // An upright copy of a picture of one colour into `dst` (target pixels), blended straight into
    // a software window; false when SDL is to draw it.
    bool WashIfFlat(const SDL_FRect& dst, const std::shared_ptr<Texture>& texture, Color tint) const;
};

class Renderer : public Component {
public:
    int sortingOrder = 0;
    bool visible = true;  // the renderer's own switch, apart from the object's
    virtual void Draw(const RenderContext& context) = 0;

    // A renderer whose picture depends only on what it appends here may be drawn once into a cached
    // background layer, redrawn only when some stamp changes (still scenery costs nothing per frame on
    // a software renderer). The default draws every frame.
    virtual bool AppendStamp(std::vector<std::uint64_t>& /*stamp*/) const { return false; }

    // True for a picture that moves on its own while game time runs (falling weather, rippling water,
    // drifting decorations): this is the one place such a renderer says so. The render system stamps
    // the moment its picture shows, MotionTime, so the window draws a new frame whenever that moves
    // on and none while the game is paused; its AppendStamp gives the rest of what it depends on. A
    // moving renderer never joins the still background layer.
    virtual bool MovesWithGameTime() const { return false; }
    // How many steps a moving picture takes per second of game time; 0 for one every frame. Slow
    // motion looks the same in fewer steps, and every step saved is a whole frame the window does not
    // draw.
    float motionStepsPerSecond = 0;
    // The moment of game time a moving picture shows at game time t: the start of its current step.
    double MotionTime(double t) const;

protected:
    static void Stamp(std::vector<std::uint64_t>& stamp, float value);
    static void Stamp(std::vector<std::uint64_t>& stamp, const void* pointer);
    static void Stamp(std::vector<std::uint64_t>& stamp, Color c);
    // The object's world placement.
    void StampTransform(std::vector<std::uint64_t>& stamp) const;
    static void Stamp(std::vector<std::uint64_t>& stamp, const std::shared_ptr<Texture>& texture);
};

}  // namespace qe
