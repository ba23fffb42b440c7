#pragma once
// Draws the world through the main camera into an SDL renderer, and keeps each renderer's GPU
// copies of the textures.
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace qe {

class Engine;
class Texture;

class RenderSystem {
public:
    explicit RenderSystem(Engine& owner) : engine(owner) {}
    ~RenderSystem();

    void RenderWorld(SDL_Renderer* target, int width, int height);
    SDL_Texture* Get(SDL_Renderer* target, const std::shared_ptr<Texture>& texture);
    // Drops every copy made for a renderer that is going away.
    void ReleaseRenderer(SDL_Renderer* target);
    long long DrawCalls() const { return drawCalls; }
    void CountDraw() { ++drawCalls; }

private:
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
