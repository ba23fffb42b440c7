#pragma once
// Draws the world through the main camera into an SDL renderer, and keeps each renderer's GPU
// copies of the textures.
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "Engine/Core/MathTypes.h"
#include "Engine/Render/KeptScreen.h"
#include "Engine/Render/SoftwareCanvas.h"
#include "Engine/Render/TileMask.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace qe {

class Engine;
class Texture;
class Renderer;
struct RenderContext;

class RenderSystem {
public:
    explicit RenderSystem(Engine& owner) : engine(owner) {}
    ~RenderSystem();

    void RenderWorld(SDL_Renderer* target, int width, int height);

    // Appends what the world's picture depends on: the camera, the sky and every renderer's stamp.
    // False when some renderer cannot say (it animates or does not know): the world must be drawn.
    bool AppendWorldStamp(std::vector<std::uint64_t>& stamp);
    // Something changed that no stamp shows (a texture rewritten in place, an effect that moved):
    // the next frame is drawn whatever the stamps say. Animated effects may call it every frame or
    // return false from their AppendStamp.
    void RequestRedraw() { redrawRequested = true; }
    // Reads and clears the request.
    bool TakeRedrawRequest() {
        bool r = redrawRequested;
        redrawRequested = false;
        return r;
    }
    SDL_Texture* Get(SDL_Renderer* target, const std::shared_ptr<Texture>& texture);
    // The same picture tinted by r, g, b as SDL tints (channel * tint / 255), in the target's own pixel
    // layout with blending off, for drawing where it covers what is under it; null when some pixel
    // of it is not fully opaque.
    SDL_Texture* GetOpaque(SDL_Renderer* target, const std::shared_ptr<Texture>& texture, std::uint8_t r,
                           std::uint8_t g, std::uint8_t b);
    // The top `rows` rows of a smooth picture stretched to width x height exactly as SDL's software
    // renderer stretches them for a scaled copy, so that copying this picture unscaled blends the same
    // pixels; null where a scaled copy is not done that way (another renderer, a clip, a scale) or
    // the copy is not scaled. SDL otherwise makes, fills and frees that stretch anew for every copy.
    SDL_Texture* Stretched(SDL_Renderer* target, const std::shared_ptr<Texture>& texture, int rows, int width,
                           int height);
    // Whether such a copy is stretched that way (Stretched gives a picture unless it cannot be made).
    bool Stretches(SDL_Renderer* target, const std::shared_ptr<Texture>& texture, int rows, int width,
                   int height);
    // The window's own pixels, for a stretched copy to be blended straight into (see SoftwareCanvas):
    // a window drawn by SDL's software renderer onto itself, where SDL's blend was found to work out
    // as the canvas's does; null elsewhere. What SDL still holds back is drawn first. Only where
    // Stretches has said yes.
    const SoftwareCanvas* Canvas(SDL_Renderer* target);
    // A kept stretch (see Stretched) ready for that canvas under `alpha`; null when there is none.
    const BlendPicture* StretchedBlend(SDL_Renderer* target, const std::shared_ptr<Texture>& texture,
                                       int rows, int width, int height, std::uint8_t alpha);
    // Drops every copy made for a renderer that is going away.
    void ReleaseRenderer(SDL_Renderer* target);
    long long DrawCalls() const { return drawCalls; }
    void CountDraw() { ++drawCalls; }
    // How often the still background layer was drawn anew (it is reused while nothing in it changes).
    long long LayerRedraws() const { return layerRedraws; }
    // Pixels kept frames put back and drew again, so far.
    long long RedrawnPixels() const { return redrawnPixels; }
    bool cacheStillBackground = true;

    // Drawing onto a target that still shows the last frame drawn into it (see KeptScreen):
    //     if (BeginKeptFrame(target, w, h, whole)) { draw the frame; RestoreChanged(); }
    //     draw the frame;
    //     boxes = EndKeptFrame();   // what changed, to present
    // where "draw the frame" is RenderWorld and the overlays. The result is the picture a whole
    // frame would draw, pixel for pixel. True when a plan pass comes first; `whole` draws it all.
    bool BeginKeptFrame(SDL_Renderer* target, int width, int height, bool whole);
    // Ends the plan: the parts to redraw are put back to the still background.
    void RestoreChanged();
    std::vector<PixelBox> EndKeptFrame();
    // Every kept screen is drawn whole next time.
    void ForgetKeptScreens();

    // For pictures drawn outside the world (the interface): while a kept frame is drawn, each
    // picture is announced with the hash of its stamp (`known` false when it cannot say) and drawn
    // only when BeginItem says so, and each draw call asks Touch, with the pixels it may reach,
    // whether to be made.
    bool Tracking() const { return kept != nullptr; }
    bool BeginItem(const void* key, std::uint64_t hash, bool known) {
        return !kept || kept->BeginItem(key, hash, known);
    }
    void EndItem() {
        if (kept) kept->EndItem();
    }
    bool Touch(const PixelBox& box, bool perPixel = false) { return !kept || kept->Touch(box, perPixel); }
    // Where a per-pixel draw call that Touch let through is to be drawn: all of `box`, or while a
    // kept frame is painted, the parts of it redrawn.
    std::vector<PixelBox> Redrawn(const PixelBox& box) const {
        return kept ? kept->Redrawn(box) : std::vector<PixelBox>{box};
    }
    // The one colour of every pixel of a picture, in the layout of the canvas (see Canvas); false
    // when its pixels differ.
    bool UniformColour(SDL_Renderer* target, const std::shared_ptr<Texture>& texture, std::uint32_t& pixel);

private:
    struct Item {
        Renderer* r;
        float z;
        size_t order;
    };
    // What a renderer's picture depends on this frame.
    struct ItemState {
        std::uint64_t hash = 0;
        bool known = false;      // its stamp says all
        bool stampable = false;  // may join the still layer
    };
    std::vector<Item> CollectItems() const;
    std::vector<ItemState> ItemStates(const std::vector<Item>& items) const;
    // Brings the still layer up to date; the number of leading renderers it holds.
    size_t UpdateStillBackground(SDL_Renderer* target, const RenderContext& ctx,
                                 const std::vector<Item>& items, const std::vector<ItemState>& states,
                                 Color bg, bool& redrawn);
    void CopyStillBackground(SDL_Renderer* target, const PixelBox* box);
    // The sky over the whole target.
    static void ClearScreen(SDL_Renderer* target, Color bg);
    void DrawItems(const RenderContext& ctx, const std::vector<Item>& items,
                   const std::vector<ItemState>& states, size_t first);
    // The still background: sky and the leading run of renderers whose stamps did not change.
    struct Layer {
        SDL_Texture* target = nullptr;
        int width = 0, height = 0;
        std::vector<std::uint64_t> stamp;
        bool valid = false;
        bool skippedOnce = false;  // a frame at this size was drawn without the layer
    };
    std::map<SDL_Renderer*, Layer> layers;
    struct Settle {
        std::uint64_t hash = 0;
        int frames = 0;
    };
    std::unordered_map<const Renderer*, Settle> settle;
    long long layerRedraws = 0;
    long long redrawnPixels = 0;
    long long frameRedrawn = 0;  // of the kept frame being drawn
    bool redrawRequested = false;

    struct KeptTarget {
        KeptScreen screen;
        std::uint64_t view = 0;  // camera, sky and size of the last frame
    };
    std::map<SDL_Renderer*, KeptTarget> keptTargets;
    KeptScreen* kept = nullptr;  // the kept frame being drawn
    SDL_Renderer* keptTarget = nullptr;
    // The plan pass's world, painted by the second pass.
    struct Planned {
        bool ready = false;
        std::vector<Item> items;
        std::vector<ItemState> states;
        size_t first = 0;
        Color bg;
    } planned;

    struct Cached {
        std::weak_ptr<Texture> texture;
        SDL_Texture* gpu = nullptr;
        std::uint64_t version = 0;
        SDL_Texture* opaque = nullptr;    // made on first use by GetOpaque
        std::uint64_t opaqueVersion = 0;  // the version `isOpaque` was found for
        bool isOpaque = false;
        std::uint32_t opaqueTint = 0;      // 0xRRGGBB of the pixels in `opaque`
        bool opaqueFilled = false;         // `opaque` holds this version with that tint
        std::uint64_t uniformVersion = 0;  // the version `uniform` was found for
        bool uniform = false;              // every pixel is the same
    };
    static void DropCopies(Cached& c);
    void Purge(SDL_Renderer* target);
    Engine& engine;
    std::map<SDL_Renderer*, std::unordered_map<std::uint64_t, Cached>> caches;
    struct StretchKey {
        std::uint64_t texture, version;
        int rows, width, height;
        bool operator==(const StretchKey&) const = default;
    };
    struct StretchKeyHash {
        size_t operator()(const StretchKey& k) const;
    };
    struct Stretch {
        SDL_Texture* texture = nullptr;
        std::uint32_t format = 0;
        std::vector<std::uint32_t> pixels;  // the texture's, kept for blending them ourselves
        BlendPicture blend;                 // made on first use by StretchedBlend
        bool blendMade = false;
    };
    struct StretchCache {
        bool software = false;  // the target is drawn by SDL's software renderer
        std::unordered_map<StretchKey, Stretch, StretchKeyHash> used, old;
    };
    bool Software(SDL_Renderer* target);
    Stretch* FindStretch(SDL_Renderer* target, const std::shared_ptr<Texture>& texture, int rows, int width,
                         int height);
    std::map<SDL_Renderer*, StretchCache> stretched;
    SoftwareCanvas canvas;
    std::uint32_t canvasPictureFormat = 0;      // the layout a picture blended into `canvas` must have
    std::map<std::uint64_t, bool> blendAgrees;  // per picture and window layout: SDL's blend is ours
    long long drawCalls = 0;
    long long frames = 0;
};

}  // namespace qe
