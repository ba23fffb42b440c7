#pragma once
// Draws the world through the main camera into an SDL renderer, and keeps each renderer's GPU
// copies of the textures.
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "Engine/Core/MathTypes.h"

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
    // Drops every copy made for a renderer that is going away.
    void ReleaseRenderer(SDL_Renderer* target);
    long long DrawCalls() const { return drawCalls; }
    void CountDraw() { ++drawCalls; }
    // How often the still background layer was drawn anew (it is reused while nothing in it changes).
    long long LayerRedraws() const { return layerRedraws; }
    bool cacheStillBackground = true;

private:
    struct Item {
        Renderer* r;
        float z;
        size_t order;
    };
    std::vector<Item> CollectItems() const;
    size_t DrawStillBackground(SDL_Renderer* target, const RenderContext& ctx, const std::vector<Item>& items,
                               Color bg);
    // The still background: sky and the leading run of renderers whose stamps did not change.
    struct Layer {
        SDL_Texture* target = nullptr;
        int width = 0, height = 0;
        std::vector<std::uint64_t> stamp;
        bool valid = false;
    };
    std::map<SDL_Renderer*, Layer> layers;
    struct Settle {
        std::uint64_t hash = 0;
        int frames = 0;
    };
    std::unordered_map<const Renderer*, Settle> settle;
    long long layerRedraws = 0;
    bool redrawRequested = false;

    struct Cached {
        std::weak_ptr<Texture> texture;
        SDL_Texture* gpu = nullptr;
        std::uint64_t version = 0;
    };
    void Purge(SDL_Renderer* target);
    Engine& engine;
    std::map<SDL_Renderer*, std::unordered_map<std::uint64_t, Cached>> caches;
    long long drawCalls = 0;
    long long frames = 0;
};

}  // namespace qe
