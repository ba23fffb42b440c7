#include "Engine/Render/RenderSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Engine/Core/Engine.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Texture.h"

namespace qe {

namespace {
SDL_Color ToSdl(Color c) {
    auto b = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}
}  // namespace

// --- RenderContext -------------------------------------------------------------------------

float RenderContext::PixelsPerUnit() const {
    return camera && camera->orthographicSize > 0
               ? static_cast<float>(height) / (camera->orthographicSize * 2.0f)
               : 1;
}
float RenderContext::PixelX(float worldX) const {
    float cx = camera ? camera->gameObject->transform().Position().x : 0;
    return (worldX - cx) * PixelsPerUnit() + static_cast<float>(width) * 0.5f;
}
float RenderContext::PixelY(float worldY) const {
    float cy = camera ? camera->gameObject->transform().Position().y : 0;
    return static_cast<float>(height) * 0.5f - (worldY - cy) * PixelsPerUnit();
}
SDL_Texture* RenderContext::Get(const std::shared_ptr<Texture>& texture) const {
    return system && texture ? system->Get(target, texture) : nullptr;
}

void RenderContext::DrawTriangles(const std::vector<Vertex>& vertices, const std::vector<int>& indices,
                                  const std::shared_ptr<Texture>& texture) const {
    if (vertices.empty() || indices.empty()) return;
    std::vector<SDL_Vertex> v(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        v[i].position = {PixelX(vertices[i].world.x), PixelY(vertices[i].world.y)};
        v[i].color = ToSdl(vertices[i].color);
        v[i].tex_coord = {vertices[i].uv.x, vertices[i].uv.y};
    }
    std::vector<int> idx;
    idx.reserve(indices.size());
    for (int i : indices)
        if (i >= 0 && static_cast<size_t>(i) < v.size()) idx.push_back(i);
    idx.resize(idx.size() / 3 * 3);
    SDL_RenderGeometry(target, Get(texture), v.data(), static_cast<int>(v.size()), idx.data(),
                       static_cast<int>(idx.size()));
    if (system) system->CountDraw();
}

void RenderContext::DrawQuad(Vector2 c, Vector2 size, float degrees, Vector2 pivot,
                             const std::shared_ptr<Texture>& texture, Color tint, bool flipX,
                             bool flipY) const {
    float rad = degrees * 0.017453292f;
    float cs = std::cos(rad), sn = std::sin(rad);
    float x0 = -pivot.x * size.x, x1 = (1 - pivot.x) * size.x;
    float y0 = -pivot.y * size.y, y1 = (1 - pivot.y) * size.y;
    auto at = [&](float x, float y) { return Vector2{c.x + x * cs - y * sn, c.y + x * sn + y * cs}; };
    float u0 = flipX ? 1.0f : 0.0f, u1 = flipX ? 0.0f : 1.0f;
    float v0 = flipY ? 0.0f : 1.0f, v1 = flipY ? 1.0f : 0.0f;  // texture rows run downwards
    std::vector<Vertex> q = {{at(x0, y0), tint, {u0, v0}},
                             {at(x1, y0), tint, {u1, v0}},
                             {at(x1, y1), tint, {u1, v1}},
                             {at(x0, y1), tint, {u0, v1}}};
    DrawTriangles(q, {0, 1, 2, 0, 2, 3}, texture);
}

// --- RenderSystem --------------------------------------------------------------------------

RenderSystem::~RenderSystem() {
    for (auto& [r, cache] : caches)
        for (auto& [id, c] : cache)
            if (c.gpu) SDL_DestroyTexture(c.gpu);
}

SDL_Texture* RenderSystem::Get(SDL_Renderer* target, const std::shared_ptr<Texture>& texture) {
    if (!target || !texture || texture->image().Empty()) return nullptr;
    auto& cache = caches[target];
    Cached& c = cache[texture->Id()];
    if (c.gpu && c.version == texture->Version()) return c.gpu;
    const Image& img = texture->image();
    if (c.gpu) {
        int w = 0, h = 0;
        SDL_QueryTexture(c.gpu, nullptr, nullptr, &w, &h);
        if (w != img.width || h != img.height) {
            SDL_DestroyTexture(c.gpu);
            c.gpu = nullptr;
        }
    }
    if (!c.gpu) {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, texture->smooth ? "1" : "0");
        c.gpu = SDL_CreateTexture(target, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, img.width,
                                  img.height);
        if (!c.gpu) return nullptr;
        SDL_SetTextureBlendMode(c.gpu, SDL_BLENDMODE_BLEND);
    }
    SDL_UpdateTexture(c.gpu, nullptr, img.pixels.data(), img.width * 4);
    c.texture = texture;
    c.version = texture->Version();
    return c.gpu;
}

void RenderSystem::Purge(SDL_Renderer* target) {
    auto it = caches.find(target);
    if (it == caches.end()) return;
    for (auto c = it->second.begin(); c != it->second.end();) {
        if (c->second.texture.expired()) {
            if (c->second.gpu) SDL_DestroyTexture(c->second.gpu);
            c = it->second.erase(c);
        } else {
            ++c;
        }
    }
}

void RenderSystem::ReleaseRenderer(SDL_Renderer* target) {
    auto it = caches.find(target);
    if (it == caches.end()) return;
    for (auto& [id, c] : it->second)
        if (c.gpu) SDL_DestroyTexture(c.gpu);
    caches.erase(it);
}

void RenderSystem::RenderWorld(SDL_Renderer* target, int width, int height) {
    if (++frames % 120 == 0) Purge(target);
    Camera* cam = engine.mainCamera;
    Color bg = cam ? cam->backgroundColor : Color::Hex(0x8FD3F4);
    SDL_Color b = ToSdl(bg);
    SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(target, b.r, b.g, b.b, 255);
    SDL_RenderClear(target);
    SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_BLEND);
    if (!cam) return;

    struct Item {
        Renderer* r;
        float z;
        size_t order;
    };
    std::vector<Item> items;
    size_t n = 0;
    for (SceneObject* o : engine.scenes.AllObjects()) {
        if (o->markedForDestroy || !o->ActiveInHierarchy()) continue;
        for (auto& c : o->Components())
            if (auto* r = dynamic_cast<Renderer*>(c.get()); r && r->visible && r->Enabled())
                items.push_back({r, o->transform().Position().z, n++});
    }
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& c) {
        if (a.r->sortingOrder != c.r->sortingOrder) return a.r->sortingOrder < c.r->sortingOrder;
        if (a.z != c.z) return a.z > c.z;
        return a.order < c.order;
    });
    RenderContext ctx{target, this, cam, width, height};
    for (auto& it : items)
        it.r->Draw(ctx);
}

}  // namespace qe
