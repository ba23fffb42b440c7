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

namespace {

// A vertex in target pixels with its attributes, for clipping.
struct ClipVertex {
    float x, y, r, g, b, a, u, v;
};

ClipVertex Lerp(const ClipVertex& p, const ClipVertex& q, float t) {
    auto l = [t](float a, float b) { return a + (b - a) * t; };
    return {l(p.x, q.x), l(p.y, q.y), l(p.r, q.r), l(p.g, q.g),
            l(p.b, q.b), l(p.a, q.a), l(p.u, q.u), l(p.v, q.v)};
}

// Sutherland-Hodgman against one edge: keeps the side where dist >= 0.
template <typename Dist>
void ClipAgainst(std::vector<ClipVertex>& poly, Dist dist) {
    std::vector<ClipVertex> out;
    for (size_t i = 0; i < poly.size(); ++i) {
        const ClipVertex& p = poly[i];
        const ClipVertex& q = poly[(i + 1) % poly.size()];
        float dp = dist(p), dq = dist(q);
        if (dp >= 0) out.push_back(p);
        if ((dp >= 0) != (dq >= 0)) out.push_back(Lerp(p, q, dp / (dp - dq)));
    }
    poly.swap(out);
}

SDL_Vertex ToSdlVertex(const ClipVertex& c) {
    return {{c.x, c.y}, ToSdl({c.r, c.g, c.b, c.a}), {c.u, c.v}};
}

}  // namespace

void RenderContext::DrawTriangles(const std::vector<Vertex>& vertices, const std::vector<int>& indices,
                                  const std::shared_ptr<Texture>& texture) const {
    if (vertices.empty() || indices.empty()) return;
    std::vector<ClipVertex> pix(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& w = vertices[i];
        pix[i] = {PixelX(w.world.x), PixelY(w.world.y), w.color.r, w.color.g,
                  w.color.b,         w.color.a,         w.uv.x,    w.uv.y};
    }
    // SDL's software rasteriser misbehaves (and can crash) on triangles reaching far off the target, so
    // everything is clipped to the target plus a small margin first. Inside triangles pass untouched.
    const float lo = -2, hiX = static_cast<float>(width) + 2, hiY = static_cast<float>(height) + 2;
    auto inside = [&](const ClipVertex& c) { return c.x >= lo && c.x <= hiX && c.y >= lo && c.y <= hiY; };
    std::vector<SDL_Vertex> out;
    out.reserve(indices.size());
    std::vector<ClipVertex> poly;
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        int i0 = indices[t], i1 = indices[t + 1], i2 = indices[t + 2];
        int n = static_cast<int>(pix.size());
        if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= n || i1 >= n || i2 >= n) continue;
        const ClipVertex &a = pix[i0], &b = pix[i1], &c = pix[i2];
        if (inside(a) && inside(b) && inside(c)) {
            out.push_back(ToSdlVertex(a));
            out.push_back(ToSdlVertex(b));
            out.push_back(ToSdlVertex(c));
            continue;
        }
        float minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
        float minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
        if (maxX < lo || minX > hiX || maxY < lo || minY > hiY) continue;
        poly = {a, b, c};
        ClipAgainst(poly, [&](const ClipVertex& p) { return p.x - lo; });
        ClipAgainst(poly, [&](const ClipVertex& p) { return hiX - p.x; });
        ClipAgainst(poly, [&](const ClipVertex& p) { return p.y - lo; });
        ClipAgainst(poly, [&](const ClipVertex& p) { return hiY - p.y; });
        for (size_t k = 1; k + 1 < poly.size(); ++k) {
            out.push_back(ToSdlVertex(poly[0]));
            out.push_back(ToSdlVertex(poly[k]));
            out.push_back(ToSdlVertex(poly[k + 1]));
        }
    }
    if (out.empty()) return;
    SDL_RenderGeometry(target, Get(texture), out.data(), static_cast<int>(out.size()), nullptr, 0);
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
