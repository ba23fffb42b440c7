#include "Engine/Render/RenderSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "Engine/Core/Engine.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/StartupTrace.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Stamp.h"
#include "Engine/Render/Texture.h"

namespace qe {

namespace {

// The pixel layout of the window a renderer draws into; unknown off screen.
Uint32 WindowFormat(SDL_Renderer* target) {
    SDL_Window* window = SDL_RenderGetWindow(target);
    return window ? SDL_GetWindowPixelFormat(window) : static_cast<Uint32>(SDL_PIXELFORMAT_UNKNOWN);
}

// The still layer is opaque and copied whole onto the screen every drawn frame: in the window's own
// pixel format that copy is a plain memory copy rather than a conversion of every pixel.
Uint32 LayerFormat(SDL_Renderer* target) {
    const Uint32 format = WindowFormat(target);
    if (format != SDL_PIXELFORMAT_UNKNOWN && SDL_BYTESPERPIXEL(format) == 4) return format;
    return SDL_PIXELFORMAT_RGBA32;
}

// Pictures drawn onto a window whose pixels are laid out as ARGB take that layout too: SDL blends
// like-ordered pixels on its fast path and converts every pixel of every copy otherwise.
Uint32 PictureFormat(SDL_Renderer* target) {
    const Uint32 format = WindowFormat(target);
    if (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888)
        return SDL_PIXELFORMAT_ARGB8888;
    return SDL_PIXELFORMAT_RGBA32;
}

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

bool SamePlace(const SDL_Vertex& a, const SDL_Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y;
}

// SDL's software renderer copies two triangles that make an upright rectangle as one picture, from
// the texture point of its top-left corner to that of its bottom-right one. That keeps a flip but
// drops a quarter turn of the picture inside the rectangle (an arrowhead turned to point sideways
// comes out pointing down). True for such a pair, which must reach SDL in separate calls.
bool TurnedPictureRectangle(const SDL_Vertex* first, const SDL_Vertex* second) {
    std::vector<const SDL_Vertex*> corners;
    for (const SDL_Vertex* t : {first, second})
        for (int i = 0; i < 3; ++i)
            if (std::none_of(corners.begin(), corners.end(),
                             [&](const SDL_Vertex* c) { return SamePlace(*c, t[i]); }))
                corners.push_back(&t[i]);
    if (corners.size() != 4) return false;
    std::vector<float> xs, ys;
    for (const SDL_Vertex* c : corners) {
        if (std::find(xs.begin(), xs.end(), c->position.x) == xs.end()) xs.push_back(c->position.x);
        if (std::find(ys.begin(), ys.end(), c->position.y) == ys.end()) ys.push_back(c->position.y);
    }
    if (xs.size() != 2 || ys.size() != 2) return false;
    // Upright: along every edge of the rectangle one texture coordinate must stay put.
    for (const SDL_Vertex* a : corners)
        for (const SDL_Vertex* b : corners) {
            if (a == b) continue;
            if (a->position.y == b->position.y && a->tex_coord.y != b->tex_coord.y) return true;
            if (a->position.x == b->position.x && a->tex_coord.x != b->tex_coord.x) return true;
        }
    return false;
}

// The pixels a picture copied into `dst`, turned by `degrees` about `centre`, may reach (either way
// round: SDL turns clockwise on a screen whose y runs down).
PixelBox TurnedBox(const SDL_FRect& dst, SDL_FPoint centre, float degrees) {
    if (degrees == 0) return BoxAround(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h);
    const float rad = degrees * 0.017453292f;
    const float cs = std::abs(std::cos(rad)), sn = std::abs(std::sin(rad));
    const float px = dst.x + centre.x, py = dst.y + centre.y;
    // Farthest corner from the pivot along each axis, whichever way it turns.
    float rx = 0, ry = 0;
    for (float x : {-centre.x, dst.w - centre.x})
        for (float y : {-centre.y, dst.h - centre.y}) {
            rx = std::max(rx, std::abs(x) * cs + std::abs(y) * sn);
            ry = std::max(ry, std::abs(x) * sn + std::abs(y) * cs);
        }
    return BoxAround(px - rx, py - ry, px + rx, py + ry);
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
    const float lo = 0, hiX = static_cast<float>(width), hiY = static_cast<float>(height);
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
    if (system) {
        float minX = out[0].position.x, maxX = minX, minY = out[0].position.y, maxY = minY;
        for (const SDL_Vertex& v : out) {
            minX = std::min(minX, v.position.x);
            maxX = std::max(maxX, v.position.x);
            minY = std::min(minY, v.position.y);
            maxY = std::max(maxY, v.position.y);
        }
        if (!system->Touch(BoxAround(minX, minY, maxX, maxY))) return;
    }
    // Opaque colours blend to themselves. Drawn with blending off, SDL's software renderer writes
    // them straight into the target: it otherwise draws every flat triangle into a scratch picture of
    // its size and blends that over, and copies pictures pixel by pixel through the general blend. An
    // opaque picture under one opaque tint comes from a copy tinted ahead, in the target's own
    // layout, drawn untinted: SDL copies that pixel for pixel.
    const bool opaque =
        std::all_of(out.begin(), out.end(), [](const SDL_Vertex& v) { return v.color.a == 255; });
    const SDL_Color first = out[0].color;
    const bool oneTint = opaque && std::all_of(out.begin(), out.end(), [&](const SDL_Vertex& v) {
                             return v.color.r == first.r && v.color.g == first.g && v.color.b == first.b;
                         });
    SDL_Texture* tex = nullptr;
    if (texture) {
        tex = oneTint && system ? system->GetOpaque(target, texture, first.r, first.g, first.b) : nullptr;
        if (tex)
            for (SDL_Vertex& v : out)
                v.color = {255, 255, 255, 255};
        else
            tex = Get(texture);
    }
    if (tex) {
        // Keep samples half a texel inside the picture: SDL's software rasteriser reads past the
        // last row or column for coordinates of exactly 1 (and can crash there).
        float iu = 0.5f / static_cast<float>(texture->width()),
              iv = 0.5f / static_cast<float>(texture->height());
        for (SDL_Vertex& v : out) {
            v.tex_coord.x = std::clamp(v.tex_coord.x, iu, 1.0f - iu);
            v.tex_coord.y = std::clamp(v.tex_coord.y, iv, 1.0f - iv);
        }
    }
    SDL_BlendMode drawBlend = SDL_BLENDMODE_BLEND;
    SDL_GetRenderDrawBlendMode(target, &drawBlend);
    const bool fillStraight = !tex && opaque && drawBlend == SDL_BLENDMODE_BLEND;
    if (fillStraight) SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_NONE);
    int from = 0;
    const int count = static_cast<int>(out.size());
    for (int t = 3; t <= count; t += 3) {
        if (t == count || (tex && TurnedPictureRectangle(&out[t - 3], &out[t]))) {
            SDL_RenderGeometry(target, tex, out.data() + from, t - from, nullptr, 0);
            from = t;
        }
    }
    if (fillStraight) SDL_SetRenderDrawBlendMode(target, drawBlend);
    if (system) system->CountDraw();
}

void RenderContext::DrawQuad(Vector2 c, Vector2 size, float degrees, Vector2 pivot,
                             const std::shared_ptr<Texture>& texture, Color tint, bool flipX,
                             bool flipY) const {
    SDL_Texture* tex = Get(texture);
    if (tex) {
        // Pictures go through the renderer's own copy: SDL's textured triangles are fragile in software.
        float ppu = PixelsPerUnit();
        float w = size.x * ppu, h = size.y * ppu;
        int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
        float px = pivot.x, py = pivot.y;
        if (w < 0) {
            w = -w;
            flip ^= SDL_FLIP_HORIZONTAL;
            px = 1 - px;
        }
        if (h < 0) {
            h = -h;
            flip ^= SDL_FLIP_VERTICAL;
            py = 1 - py;
        }
        if (w < 0.01f || h < 0.01f) return;
        SDL_FRect dst{PixelX(c.x) - px * w, PixelY(c.y) - (1 - py) * h, w, h};
        SDL_FPoint centre{px * w, (1 - py) * h};
        if (degrees == 0 && flip == 0 && system && WashIfFlat(dst, texture, tint)) return;
        if (system && !system->Touch(TurnedBox(dst, centre, degrees))) return;
        SDL_Color t = ToSdl(tint);
        SDL_SetTextureColorMod(tex, t.r, t.g, t.b);
        SDL_SetTextureAlphaMod(tex, t.a);
        SDL_RenderCopyExF(target, tex, nullptr, &dst, -static_cast<double>(degrees), &centre,
                          static_cast<SDL_RendererFlip>(flip));
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        if (system) system->CountDraw();
        return;
    }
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

bool RenderContext::WashIfFlat(const SDL_FRect& dst, const std::shared_ptr<Texture>& texture,
                               Color tint) const {
    // A picture of one colour under a copy's alpha (a flash over the screen): every pixel SDL's
    // copy reaches, scaled or not, gets the same blend of that colour, so it is blended straight in,
    // and over a kept screen only where the frame is redrawn. Without such an alpha SDL's ways of
    // blending differ with the scaling; a tint goes its own way too.
    const SDL_Color mod = ToSdl(tint);
    if (mod.a == 255 || mod.r != 255 || mod.g != 255 || mod.b != 255 || dst.w > 65535 || dst.h > 65535)
        return false;
    const SoftwareCanvas* canvas = system->Canvas(target);
    std::uint32_t colour = 0;
    if (!canvas || !system->UniformColour(target, texture, colour)) return false;
    // SDL places the copy at the whole pixels toward zero from its corner and from its size.
    const int x0 = static_cast<int>(dst.x), y0 = static_cast<int>(dst.y);
    const PixelBox box{x0, y0, x0 + static_cast<int>(dst.w), y0 + static_cast<int>(dst.h)};
    if (!system->Touch(box, true)) return true;
    // SDL leaves out a copy whose float box misses the screen.
    if (dst.x < static_cast<float>(width) && dst.y < static_cast<float>(height) && dst.x + dst.w > 0 &&
        dst.y + dst.h > 0) {
        const BlendPicture wash = BlendPicture::Make(&colour, 1, 1, mod.a);
        for (const PixelBox& part : system->Redrawn(box))
            canvas->Wash(wash, part);
    }
    system->CountDraw();
    return true;
}

void RenderContext::DrawUprightAbove(Vector2 c, Vector2 size, const std::shared_ptr<Texture>& texture,
                                     Color tint, float cutY) const {
    SDL_Texture* tex = Get(texture);
    if (!tex || !(size.x > 0) || !(size.y > 0)) return;
    const float ppu = PixelsPerUnit();
    const float w = size.x * ppu, h = size.y * ppu;
    SDL_FRect dst{PixelX(c.x) - w * 0.5f, PixelY(c.y) - h * 0.5f, w, h};
    if (dst.x + w < 0 || dst.y + h < 0 || dst.x > static_cast<float>(width) ||
        dst.y > static_cast<float>(height))
        return;
    // Whole source rows: the rows above the cut, scaled as the full picture would be.
    const float shown = std::clamp((PixelY(cutY) - dst.y) / h, 0.0f, 1.0f);
    const int rows = static_cast<int>(std::floor(shown * static_cast<float>(texture->height())));
    if (rows <= 0) return;
    SDL_Rect src{0, 0, texture->width(), rows};
    dst.h = h * static_cast<float>(rows) / static_cast<float>(texture->height());
    // SDL's software renderer places a copy at the whole pixels toward zero from its corner and size,
    // and its scaled copy, or the kept stretch copied unscaled, reaches exactly those pixels: a kept
    // screen redraws no more than that.
    const int wPx = static_cast<int>(dst.w), hPx = static_cast<int>(dst.h);
    const bool stretches = system && system->Stretches(target, texture, rows, wPx, hPx);
    if (stretches) {
        const int x0 = static_cast<int>(dst.x), y0 = static_cast<int>(dst.y);
        if (!system->Touch({x0, y0, x0 + wPx, y0 + hPx})) return;
        // Untinted, straight into a window's pixels: SDL's own arithmetic without its general blit.
        const SDL_Color mod = ToSdl(tint);
        const SoftwareCanvas* canvas =
            mod.r == 255 && mod.g == 255 && mod.b == 255 ? system->Canvas(target) : nullptr;
        if (const BlendPicture* picture =
                canvas ? system->StretchedBlend(target, texture, rows, wPx, hPx, mod.a) : nullptr) {
            // SDL leaves out a copy whose float box misses the screen, whatever its whole pixels reach.
            const bool shows = dst.x < static_cast<float>(width) && dst.y < static_cast<float>(height) &&
                               dst.x + static_cast<float>(wPx) > 0 && dst.y + static_cast<float>(hPx) > 0;
            if (shows) canvas->Blend(*picture, x0, y0);
            system->CountDraw();
            return;
        }
        if (SDL_Texture* ready = system->Stretched(target, texture, rows, wPx, hPx)) {
            tex = ready;
            src = {0, 0, wPx, hPx};
            dst.w = static_cast<float>(wPx);
            dst.h = static_cast<float>(hPx);
        }
    } else if (system && !system->Touch(BoxAround(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h))) {
        return;
    }
    SDL_Color t = ToSdl(tint);
    SDL_SetTextureColorMod(tex, t.r, t.g, t.b);
    SDL_SetTextureAlphaMod(tex, t.a);
    SDL_RenderCopyF(target, tex, &src, &dst);
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    if (system) system->CountDraw();
}

double Renderer::MotionTime(double t) const {
    if (!(motionStepsPerSecond > 0)) return t;
    return std::floor(t * motionStepsPerSecond) / motionStepsPerSecond;
}

// --- stamps ---------------------------------------------------------------------------------

void Renderer::Stamp(std::vector<std::uint64_t>& stamp, float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    stamp.push_back(bits);
}
void Renderer::Stamp(std::vector<std::uint64_t>& stamp, const void* pointer) {
    stamp.push_back(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(pointer)));
}
void Renderer::Stamp(std::vector<std::uint64_t>& stamp, Color c) {
    Stamp(stamp, c.r);
    Stamp(stamp, c.g);
    Stamp(stamp, c.b);
    Stamp(stamp, c.a);
}
void Renderer::Stamp(std::vector<std::uint64_t>& stamp, const std::shared_ptr<Texture>& texture) {
    stamp.push_back(texture ? texture->Id() : 0);
    stamp.push_back(texture ? texture->Version() : 0);
}
void Renderer::StampTransform(std::vector<std::uint64_t>& stamp) const {
    const Transform& t = gameObject->transform();
    Vector3 p = t.Position(), s = t.LossyScale();
    Quaternion q = t.Rotation();
    for (float f : {p.x, p.y, p.z, s.x, s.y, s.z, q.x, q.y, q.z, q.w})
        Stamp(stamp, f);
}

// --- RenderSystem --------------------------------------------------------------------------

RenderSystem::~RenderSystem() {
    for (auto& [r, s] : stretched)
        for (auto* generation : {&s.used, &s.old})
            for (auto& [key, t] : *generation)
                SDL_DestroyTexture(t.texture);
    for (auto& [r, layer] : layers)
        if (layer.target) SDL_DestroyTexture(layer.target);
    for (auto& [r, cache] : caches)
        for (auto& [id, c] : cache)
            DropCopies(c);
}

namespace {

// Writes a picture's pixels into an SDL texture of its size, in whatever layout the texture has.
void Upload(SDL_Texture* gpu, const Image& img) {
    Uint32 format = SDL_PIXELFORMAT_RGBA32;
    SDL_QueryTexture(gpu, &format, nullptr, nullptr, nullptr);
    if (format == SDL_PIXELFORMAT_RGBA32) {
        SDL_UpdateTexture(gpu, nullptr, img.pixels.data(), img.width * 4);
        return;
    }
    std::vector<std::uint8_t> converted(img.pixels.size());
    SDL_ConvertPixels(img.width, img.height, SDL_PIXELFORMAT_RGBA32, img.pixels.data(), img.width * 4, format,
                      converted.data(), img.width * 4);
    SDL_UpdateTexture(gpu, nullptr, converted.data(), img.width * 4);
}

bool FullyOpaque(const Image& img) {
    for (size_t i = 3; i < img.pixels.size(); i += 4)
        if (img.pixels[i] != 255) return false;
    return true;
}

}  // namespace

void RenderSystem::DropCopies(Cached& c) {
    if (c.gpu) SDL_DestroyTexture(c.gpu);
    if (c.opaque) SDL_DestroyTexture(c.opaque);
    c.gpu = c.opaque = nullptr;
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
        if (w != img.width || h != img.height) DropCopies(c);
    }
    if (!c.gpu) {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, texture->smooth ? "1" : "0");
        c.gpu =
            SDL_CreateTexture(target, PictureFormat(target), SDL_TEXTUREACCESS_STATIC, img.width, img.height);
        if (!c.gpu) return nullptr;
        SDL_SetTextureBlendMode(c.gpu, SDL_BLENDMODE_BLEND);
    }
    Upload(c.gpu, img);
    c.texture = texture;
    c.version = texture->Version();
    c.opaqueVersion = 0;
    return c.gpu;
}

SDL_Texture* RenderSystem::GetOpaque(SDL_Renderer* target, const std::shared_ptr<Texture>& texture,
                                     std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    if (!Get(target, texture)) return nullptr;
    Cached& c = caches[target][texture->Id()];
    const Image& img = texture->image();
    if (c.opaqueVersion != c.version) {
        c.opaqueVersion = c.version;
        c.isOpaque = FullyOpaque(img);
        c.opaqueFilled = false;
    }
    if (!c.isOpaque) return nullptr;
    const std::uint32_t tint = static_cast<std::uint32_t>(r) << 16 | static_cast<std::uint32_t>(g) << 8 | b;
    if (c.opaqueFilled && c.opaqueTint == tint) return c.opaque;
    if (!c.opaque) {
        c.opaque =
            SDL_CreateTexture(target, LayerFormat(target), SDL_TEXTUREACCESS_STATIC, img.width, img.height);
        if (!c.opaque) return nullptr;
        SDL_SetTextureBlendMode(c.opaque, SDL_BLENDMODE_NONE);
    }
    if (tint == 0xFFFFFF) {
        Upload(c.opaque, img);
    } else {
        Image tinted = img;
        const std::uint8_t mod[3] = {r, g, b};
        for (size_t i = 0; i < tinted.pixels.size(); i += 4)
            for (size_t k = 0; k < 3; ++k)
                tinted.pixels[i + k] = static_cast<std::uint8_t>(tinted.pixels[i + k] * mod[k] / 255);
        Upload(c.opaque, tinted);
    }
    c.opaqueTint = tint;
    c.opaqueFilled = true;
    return c.opaque;
}

size_t RenderSystem::StretchKeyHash::operator()(const StretchKey& k) const {
    std::uint64_t h = k.texture * 0x9E3779B97F4A7C15ull ^ k.version;
    h = h * 0x100000001B3ull ^ static_cast<std::uint32_t>(k.rows);
    h = h * 0x100000001B3ull ^ (static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.width)) << 32 |
                                static_cast<std::uint32_t>(k.height));
    return static_cast<size_t>(h ^ h >> 29);
}

bool RenderSystem::Stretches(SDL_Renderer* target, const std::shared_ptr<Texture>& texture, int rows,
                             int width, int height) {
    if (!target || !texture || !texture->smooth || width <= 0 || height <= 0) return false;
    const Image& img = texture->image();
    if (img.Empty() || rows <= 0 || rows > img.height || (width == img.width && height == rows)) return false;
    return Software(target);
}

bool RenderSystem::Software(SDL_Renderer* target) {
    auto [entry, added] = stretched.try_emplace(target);
    if (added) {
        SDL_RendererInfo info{};
        entry->second.software =
            SDL_GetRendererInfo(target, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    }
    if (!entry->second.software) return false;
    // A clip or a scale makes SDL clip the scaled copy in its own way.
    float sx = 1, sy = 1;
    SDL_RenderGetScale(target, &sx, &sy);
    return !SDL_RenderIsClipEnabled(target) && sx == 1 && sy == 1;
}

bool RenderSystem::UniformColour(SDL_Renderer* target, const std::shared_ptr<Texture>& texture,
                                 std::uint32_t& pixel) {
    if (!Get(target, texture)) return false;
    Cached& c = caches[target][texture->Id()];
    const Image& img = texture->image();
    if (c.uniformVersion != c.version) {
        c.uniformVersion = c.version;
        c.uniform = true;
        for (size_t i = 4; i < img.pixels.size() && c.uniform; i += 4)
            c.uniform = std::memcmp(&img.pixels[i], img.pixels.data(), 4) == 0;
    }
    if (!c.uniform) return false;
    const std::uint32_t r = img.pixels[0], g = img.pixels[1], b = img.pixels[2], a = img.pixels[3];
    pixel = canvasPictureFormat == SDL_PIXELFORMAT_ABGR8888 ? a << 24 | b << 16 | g << 8 | r
                                                            : a << 24 | r << 16 | g << 8 | b;
    return true;
}

SDL_Texture* RenderSystem::Stretched(SDL_Renderer* target, const std::shared_ptr<Texture>& texture, int rows,
                                     int width, int height) {
    Stretch* s = FindStretch(target, texture, rows, width, height);
    return s ? s->texture : nullptr;
}

RenderSystem::Stretch* RenderSystem::FindStretch(SDL_Renderer* target,
                                                 const std::shared_ptr<Texture>& texture, int rows, int width,
                                                 int height) {
    if (!Stretches(target, texture, rows, width, height)) return nullptr;
    StretchCache& cache = stretched[target];
    const Image& img = texture->image();
    const StretchKey key{texture->Id(), texture->Version(), rows, width, height};
    if (auto it = cache.used.find(key); it != cache.used.end()) return &it->second;
    if (auto it = cache.old.find(key); it != cache.old.end()) {
        Stretch moved = std::move(it->second);
        cache.old.erase(it);
        return &cache.used.emplace(key, std::move(moved)).first->second;
    }
    SDL_Texture* whole = Get(target, texture);
    if (!whole) return nullptr;
    Uint32 format = SDL_PIXELFORMAT_RGBA32;
    SDL_QueryTexture(whole, &format, nullptr, nullptr, nullptr);
    if (SDL_BYTESPERPIXEL(format) != 4) return nullptr;
    // The picture's pixels as its renderer copy holds them, stretched by the very call SDL makes.
    std::vector<std::uint8_t> pixels(img.pixels.size());
    SDL_ConvertPixels(img.width, img.height, SDL_PIXELFORMAT_RGBA32, img.pixels.data(), img.width * 4, format,
                      pixels.data(), img.width * 4);
    SDL_Surface* from =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), img.width, img.height, 32, img.width * 4, format);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format);
    Stretch* made = nullptr;
    SDL_Rect part{0, 0, img.width, rows};
    if (from && to && SDL_SoftStretchLinear(from, &part, to, nullptr) == 0) {
        SDL_Texture* t = SDL_CreateTexture(target, format, SDL_TEXTUREACCESS_STATIC, width, height);
        if (t) {
            SDL_UpdateTexture(t, nullptr, to->pixels, to->pitch);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            Stretch s;
            s.texture = t;
            s.format = format;
            s.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
            for (int y = 0; y < height; ++y)
                std::memcpy(s.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width),
                            static_cast<const std::uint8_t*>(to->pixels) + static_cast<size_t>(y) * to->pitch,
                            static_cast<size_t>(width) * 4);
            made = &cache.used.emplace(key, std::move(s)).first->second;
        }
    }
    if (from) SDL_FreeSurface(from);
    if (to) SDL_FreeSurface(to);
    return made;
}

namespace {

// The layout of the pictures SDL blends into a window surface of this layout along the path the
// canvas follows (the same channels, alpha on top); 0 for any other.
Uint32 CanvasPictureFormat(Uint32 windowFormat) {
    switch (windowFormat) {
        case SDL_PIXELFORMAT_RGB888:
        case SDL_PIXELFORMAT_ARGB8888:
            return SDL_PIXELFORMAT_ARGB8888;
        case SDL_PIXELFORMAT_BGR888:
        case SDL_PIXELFORMAT_ABGR8888:
            return SDL_PIXELFORMAT_ABGR8888;
        default:
            return 0;
    }
}

}  // namespace

const SoftwareCanvas* RenderSystem::Canvas(SDL_Renderer* target) {
    if (!Software(target) || SDL_GetRenderTarget(target)) return nullptr;
    SDL_Window* window = SDL_RenderGetWindow(target);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface || SDL_MUSTLOCK(surface) || surface->format->BytesPerPixel != 4) return nullptr;
    SDL_Rect view{};
    SDL_RenderGetViewport(target, &view);
    if (view.x != 0 || view.y != 0 || view.w != surface->w || view.h != surface->h) return nullptr;
    const Uint32 format = surface->format->format, pictureFormat = CanvasPictureFormat(format);
    if (pictureFormat == 0) return nullptr;
    const std::uint64_t pair = static_cast<std::uint64_t>(pictureFormat) << 32 | format;
    auto agrees = blendAgrees.find(pair);
    if (agrees == blendAgrees.end())
        agrees = blendAgrees.emplace(pair, SoftwareCanvas::AgreesWithSdl(pictureFormat, format)).first;
    if (!agrees->second) return nullptr;
    SDL_RenderFlush(target);
    canvas.pixels = static_cast<std::uint32_t*>(surface->pixels);
    canvas.pitch = surface->pitch / 4;
    canvas.width = surface->w;
    canvas.height = surface->h;
    canvas.keepsAlpha = surface->format->Amask != 0;
    canvasPictureFormat = pictureFormat;
    return &canvas;
}

const BlendPicture* RenderSystem::StretchedBlend(SDL_Renderer* target,
                                                 const std::shared_ptr<Texture>& texture, int rows, int width,
                                                 int height, std::uint8_t alpha) {
    Stretch* s = FindStretch(target, texture, rows, width, height);
    if (!s || s->format != canvasPictureFormat) return nullptr;
    if (!s->blendMade || s->blend.alpha != alpha) {
        s->blend = BlendPicture::Make(s->pixels.data(), width, height, alpha);
        s->blendMade = true;
    }
    return &s->blend;
}

void RenderSystem::Purge(SDL_Renderer* target) {
    // Stretches not used since the last purge go.
    if (auto s = stretched.find(target); s != stretched.end()) {
        for (auto& [key, t] : s->second.old)
            SDL_DestroyTexture(t.texture);
        s->second.old = std::move(s->second.used);
        s->second.used.clear();
    }
    auto it = caches.find(target);
    if (it == caches.end()) return;
    for (auto c = it->second.begin(); c != it->second.end();) {
        if (c->second.texture.expired()) {
            DropCopies(c->second);
            c = it->second.erase(c);
        } else {
            ++c;
        }
    }
}

void RenderSystem::ReleaseRenderer(SDL_Renderer* target) {
    keptTargets.erase(target);
    if (auto s = stretched.find(target); s != stretched.end()) {
        for (auto* generation : {&s->second.used, &s->second.old})
            for (auto& [key, t] : *generation)
                SDL_DestroyTexture(t.texture);
        stretched.erase(s);
    }
    if (auto l = layers.find(target); l != layers.end()) {
        if (l->second.target) SDL_DestroyTexture(l->second.target);
        layers.erase(l);
    }
    auto it = caches.find(target);
    if (it == caches.end()) return;
    for (auto& [id, c] : it->second)
        DropCopies(c);
    caches.erase(it);
}

std::vector<RenderSystem::Item> RenderSystem::CollectItems() const {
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
    return items;
}

bool RenderSystem::AppendWorldStamp(std::vector<std::uint64_t>& out) {
    Camera* cam = engine.mainCamera;
    stamp::Add(out, cam);
    stamp::Add(out, cam ? cam->backgroundColor : Color::Hex(0x8FD3F4));
    if (!cam) return true;
    Vector3 cp = cam->gameObject->transform().Position();
    for (float f : {cp.x, cp.y, cam->orthographicSize})
        stamp::Add(out, f);
    for (const Item& item : CollectItems()) {
        stamp::Add(out, item.r);
        out.push_back(static_cast<std::uint64_t>(static_cast<std::uint32_t>(item.r->sortingOrder)));
        // A picture that moves with game time looks different whenever game time has moved on, and
        // the same while the game is paused.
        if (item.r->MovesWithGameTime()) {
            const double shown = item.r->MotionTime(engine.time.time);
            std::uint64_t bits;
            std::memcpy(&bits, &shown, sizeof bits);
            out.push_back(bits);
        }
        if (!item.r->AppendStamp(out)) return false;
    }
    return true;
}

std::vector<RenderSystem::ItemState> RenderSystem::ItemStates(const std::vector<Item>& items) const {
    std::vector<ItemState> states(items.size());
    std::vector<std::uint64_t> own;
    for (size_t i = 0; i < items.size(); ++i) {
        own.clear();
        const Renderer* r = items[i].r;
        states[i].known = r->AppendStamp(own);
        const bool moves = r->MovesWithGameTime();
        if (moves) {
            const double shown = r->MotionTime(engine.time.time);
            std::uint64_t bits;
            std::memcpy(&bits, &shown, sizeof bits);
            own.push_back(bits);
        }
        states[i].stampable = states[i].known && !moves;
        states[i].hash = stamp::Hash(own);
    }
    return states;
}

void RenderSystem::RenderWorld(SDL_Renderer* target, int width, int height) {
    Camera* cam = engine.mainCamera;
    Color bg = cam ? cam->backgroundColor : Color::Hex(0x8FD3F4);
    if (kept && planned.ready) {
        // The paint after a plan: the background is back where it changed, the rest is on screen.
        if (!cam) return;
        RenderContext ctx{target, this, cam, width, height};
        DrawItems(ctx, planned.items, planned.states, planned.first);
        return;
    }
    if (!kept)
        if (auto k = keptTargets.find(target); k != keptTargets.end()) k->second.screen.Forget();
    const bool planning = kept && kept->CurrentPass() == KeptScreen::Pass::Plan;
    if (++frames % 120 == 0) Purge(target);
    if (kept) {
        // A new camera view or sky moves or recolours everything.
        std::vector<std::uint64_t> view;
        stamp::Add(view, cam);
        stamp::Add(view, bg);
        if (cam) {
            Vector3 cp = cam->gameObject->transform().Position();
            for (float f : {cp.x, cp.y, cam->orthographicSize})
                stamp::Add(view, f);
        }
        view.push_back(static_cast<std::uint64_t>(width) << 32 | static_cast<std::uint32_t>(height));
        const std::uint64_t h = stamp::Hash(view);
        KeptTarget& k = keptTargets[target];
        if (k.view != h) kept->MakeWhole();
        k.view = h;
    }
    planned = Planned{};
    planned.bg = bg;
    if (!cam) {
        if (!planning) ClearScreen(target, bg);
        planned.ready = planning;
        return;
    }

    std::vector<Item> items = CollectItems();
    const bool layered = cacheStillBackground && SDL_RenderTargetSupported(target);
    std::vector<ItemState> states =
        layered || kept ? ItemStates(items) : std::vector<ItemState>(items.size());
    RenderContext ctx{target, this, cam, width, height};
    size_t first = 0;
    if (layered) {
        bool redrawn = false;
        first = UpdateStillBackground(target, ctx, items, states, bg, redrawn);
    }
    // The still layer, copied whole, covers every pixel the sky would.
    if (!planning) {
        if (first > 0)
            CopyStillBackground(target, nullptr);
        else
            ClearScreen(target, bg);
    }
    if (planning) {
        planned.ready = true;
        planned.first = first;
        planned.items = items;
        planned.states = states;
    }
    DrawItems(ctx, items, states, first);
}

void RenderSystem::DrawItems(const RenderContext& ctx, const std::vector<Item>& items,
                             const std::vector<ItemState>& states, size_t first) {
    for (size_t i = first; i < items.size(); ++i) {
        if (kept && !kept->BeginItem(items[i].r, states[i].hash, states[i].known)) continue;
        items[i].r->Draw(ctx);
        if (kept) kept->EndItem();
    }
}

void RenderSystem::ClearScreen(SDL_Renderer* target, Color bg) {
    const SDL_Color b = ToSdl(bg);
    SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(target, b.r, b.g, b.b, 255);
    SDL_RenderClear(target);
    SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_BLEND);
}

void RenderSystem::CopyStillBackground(SDL_Renderer* target, const PixelBox* box) {
    auto layer = layers.find(target);
    if (layer == layers.end() || !layer->second.target) return;
    SDL_SetTextureBlendMode(layer->second.target, SDL_BLENDMODE_NONE);
    if (box) {
        const SDL_Rect r{box->x0, box->y0, box->Width(), box->Height()};
        SDL_RenderCopy(target, layer->second.target, &r, &r);
    } else {
        SDL_RenderCopy(target, layer->second.target, nullptr, nullptr);
    }
    SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_BLEND);
}

bool RenderSystem::BeginKeptFrame(SDL_Renderer* target, int width, int height, bool whole) {
    KeptTarget& k = keptTargets[target];
    k.screen.Begin(width, height, whole);
    kept = &k.screen;
    keptTarget = target;
    planned = Planned{};
    frameRedrawn = static_cast<long long>(width) * height;
    return kept->CurrentPass() == KeptScreen::Pass::Plan;
}

void RenderSystem::RestoreChanged() {
    if (!kept) return;
    const TileMask& damage = kept->Settle();
    SDL_Renderer* target = keptTarget;
    const SDL_Color b = ToSdl(planned.bg);
    if (kept->Whole()) {
        if (planned.first > 0)
            CopyStillBackground(target, nullptr);
        else
            ClearScreen(target, planned.bg);
        return;
    }
    const std::vector<PixelBox> boxes = damage.Boxes();
    frameRedrawn = 0;
    for (const PixelBox& box : boxes) {
        frameRedrawn += static_cast<long long>(box.Width()) * box.Height();
        if (planned.first > 0) {
            CopyStillBackground(target, &box);
        } else {
            const SDL_Rect r{box.x0, box.y0, box.Width(), box.Height()};
            SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(target, b.r, b.g, b.b, 255);
            SDL_RenderFillRect(target, &r);
            SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_BLEND);
        }
    }
}

std::vector<PixelBox> RenderSystem::EndKeptFrame() {
    if (!kept) return {};
    std::vector<PixelBox> boxes = kept->End();
    redrawnPixels += frameRedrawn;
    kept = nullptr;
    keptTarget = nullptr;
    planned = Planned{};
    return boxes;
}

void RenderSystem::ForgetKeptScreens() {
    for (auto& [target, k] : keptTargets)
        k.screen.Forget();
}

size_t RenderSystem::UpdateStillBackground(SDL_Renderer* target, const RenderContext& ctx,
                                           const std::vector<Item>& items,
                                           const std::vector<ItemState>& states, Color bg, bool& redrawn) {
    // The leading run of renderers that can say what their picture depends on.
    std::vector<std::uint64_t> stamp;
    Vector3 cp = ctx.camera->gameObject->transform().Position();
    for (float f : {cp.x, cp.y, ctx.camera->orthographicSize, bg.r, bg.g, bg.b}) {
        std::uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        stamp.push_back(bits);
    }
    stamp.push_back(static_cast<std::uint64_t>(ctx.width) << 32 | static_cast<std::uint32_t>(ctx.height));
    // A renderer joins the layer once its picture has held still for a while, so a moving ball does
    // not make the layer redraw every frame.
    constexpr int kSettleFrames = 20;
    std::unordered_map<const Renderer*, Settle> seen;
    size_t n = 0;
    bool open = true;
    for (size_t i = 0; i < items.size(); ++i) {
        const std::uint64_t h = states[i].hash;
        // A renderer seen for the first time counts as still: scenery joins the layer from the first
        // frame after a load, and one that then moves leaves it after a single redraw.
        Settle st = settle.count(items[i].r) ? settle[items[i].r] : Settle{h, kSettleFrames};
        st.frames = st.hash == h ? st.frames + 1 : 0;
        st.hash = h;
        seen[items[i].r] = st;
        if (open && states[i].stampable && st.frames >= kSettleFrames) {
            stamp.push_back(reinterpret_cast<std::uintptr_t>(items[i].r));
            stamp.push_back(h);
            ++n;
        } else {
            open = false;
        }
    }
    settle.swap(seen);
    if (n == 0) return 0;
    Layer& layer = layers[target];
    if (layer.target && (layer.width != ctx.width || layer.height != ctx.height)) {
        SDL_DestroyTexture(layer.target);
        layer = Layer{};
    }
    if (!layer.target) {
        // The first frame at a size is drawn straight onto the screen: a new layer is a screenful of
        // fresh memory to clear, fill and copy again, which would only delay that frame. The next
        // frame makes it, over a screen that already shows what it holds.
        if (!layer.skippedOnce) {
            layer.skippedOnce = true;
            return 0;
        }
        layer.target =
            SDL_CreateTexture(target, LayerFormat(target), SDL_TEXTUREACCESS_TARGET, ctx.width, ctx.height);
        if (!layer.target) {
            cacheStillBackground = false;  // no render targets after all: draw everything every frame
            return 0;
        }
        layer.width = ctx.width;
        layer.height = ctx.height;
    }
    const bool redraw = !layer.valid || layer.stamp != stamp;
    if (!redraw && kept)
        for (size_t i = 0; i < n; ++i)
            kept->LayerItem(items[i].r, states[i].hash, states[i].known, false);
    if (redraw) {
        // The layer is drawn whole, whatever frame is being drawn onto the screen; a kept screen
        // follows where each of its pictures lands.
        SDL_SetRenderTarget(target, layer.target);
        SDL_Color b = ToSdl(bg);
        SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(target, b.r, b.g, b.b, 255);
        SDL_RenderClear(target);
        SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_BLEND);
        for (size_t i = 0; i < n; ++i) {
            if (kept) kept->LayerItem(items[i].r, states[i].hash, states[i].known, true);
            items[i].r->Draw(ctx);
            if (kept) kept->EndItem();
        }
        SDL_SetRenderTarget(target, nullptr);
        layer.stamp = std::move(stamp);
        layer.valid = true;
        ++layerRedraws;
        redrawn = true;
    }
    return n;
}

}  // namespace qe
