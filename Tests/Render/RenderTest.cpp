// Drawing the world headless: big textured meshes that reach far beyond the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include <SDL.h>

#include "Driver/GameDriver.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/RenderSystem.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Skyline.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/Texture.h"

using namespace qe;

namespace {

// A window without a display (SDL's dummy video driver), closed with the test.
struct DummyWindow {
    SDL_Window* window = nullptr;
    bool videoUp = false;
    DummyWindow(int width, int height) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        videoUp = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        if (videoUp) window = SDL_CreateWindow("test", 0, 0, width, height, SDL_WINDOW_HIDDEN);
    }
    ~DummyWindow() {
        if (window) SDL_DestroyWindow(window);
        if (videoUp) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    DummyWindow(const DummyWindow&) = delete;
    DummyWindow& operator=(const DummyWindow&) = delete;
};

std::shared_ptr<Texture> Checker() {
    Image img;
    img.Resize(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            std::uint8_t* p = img.At(x, y);
            p[0] = 200;
            p[1] = static_cast<std::uint8_t>(((x + y) % 2) ? 40 : 60);
            p[2] = 20;
            p[3] = 255;
        }
    return Texture::Make(std::move(img), false);
}

TEST(RenderTest, HugeTexturedMeshIsClippedAndDrawn) {
    qe::GameDriver game{640, 360};
    game.engine.scenes.Register("S", [](Scene& s) {
        SceneObject* cam = s.CreateObject("cam");
        cam->transform().localPosition = {0, 0, -10};
        cam->AddComponent<Camera>()->orthographicSize = 2;
        SceneObject* g = s.CreateObject("ground");
        auto mesh = std::make_shared<Mesh>();
        // A quad a thousand units wide below y = 0, uv in world units.
        mesh->SetVertices({{-500, -300, 0}, {-500, 0, 0}, {500, 0, 0}, {500, -300, 0}});
        mesh->SetUV({{-500, -300}, {-500, 0}, {500, 0}, {500, -300}});
        mesh->SetTriangles({0, 1, 2, 0, 2, 3});
        g->AddComponent<MeshFilter>()->mesh = mesh;
        g->AddComponent<MeshRenderer>()->material = Material::Make({1, 1, 1, 1}, Checker());
    });
    game.Load("S");
    game.RunFrames(1);
    Image shot = game.backend.Capture();
    ASSERT_FALSE(shot.Empty());
    const std::uint8_t* below = shot.At(320, 300);  // ground
    const std::uint8_t* above = shot.At(320, 40);   // sky
    EXPECT_EQ(below[0], 200);
    EXPECT_EQ(below[2], 20);
    EXPECT_NE(above[0], 200);
}

TEST(RenderTest, StillBackgroundLayerDrawsTheSamePictureAsAFullDraw) {
    qe::GameDriver game{320, 180};
    SceneObject* mover = nullptr;
    game.engine.scenes.Register("S", [&](Scene& s) {
        SceneObject* cam = s.CreateObject("cam");
        cam->transform().localPosition = {0, 0, -10};
        cam->AddComponent<Camera>()->orthographicSize = 2;
        SceneObject* g = s.CreateObject("ground");
        auto mesh = std::make_shared<Mesh>();
        mesh->SetVertices({{-5, -3, 0}, {-5, 0, 0}, {5, 0.5f, 0}, {5, -3, 0}});
        mesh->SetUV({{-5, -3}, {-5, 0}, {5, 0.5f}, {5, -3}});
        mesh->SetTriangles({0, 1, 2, 0, 2, 3});
        g->AddComponent<MeshFilter>()->mesh = mesh;
        g->AddComponent<MeshRenderer>()->material = Material::Make({1, 1, 1, 1}, Checker());
        mover = s.CreateObject("ball");
        auto* sr = mover->AddComponent<SpriteRenderer>();
        sr->sprite = Sprite::Make(Checker(), 16);
        sr->sortingOrder = 1;
    });
    game.Load("S");
    game.RunFrames(1);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 320, 180, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(r, nullptr);
    auto drawn = [&] {
        Image out;
        out.Resize(320, 180);
        for (int y = 0; y < 180; ++y)
            SDL_memcpy(out.At(0, y), static_cast<Uint8*>(surface->pixels) + y * surface->pitch, 320 * 4);
        return out;
    };
    long long before = game.engine.render().LayerRedraws();
    // The first frame onto a target is drawn without the layer, which would only delay it.
    game.engine.Render(r, 320, 180);
    EXPECT_EQ(game.engine.render().LayerRedraws(), before);
    EXPECT_TRUE(drawn().pixels == game.backend.Capture().pixels);
    for (int i = 0; i < 40; ++i) {
        // The ball moves early on, then rests: the ground settles into the layer first.
        if (i < 25) mover->transform().localPosition = {-1.0f + 0.05f * static_cast<float>(i), 1, 0};
        game.engine.Render(r, 320, 180);
    }
    EXPECT_GE(game.engine.render().LayerRedraws() - before, 1);
    EXPECT_LE(game.engine.render().LayerRedraws() - before, 3);
    Image cached = drawn();
    Image full = game.backend.Capture();
    ASSERT_EQ(full.pixels.size(), cached.pixels.size());
    EXPECT_TRUE(full.pixels == cached.pixels);
    game.engine.render().ReleaseRenderer(r);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
}

// The top-left quarter red, the rest blue: every turn and flip of it looks different.
std::shared_ptr<Texture> RedCorner() {
    Image img;
    img.Resize(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            std::uint8_t* p = img.At(x, y);
            const bool red = x < 8 && y < 8;
            p[0] = red ? 255 : 0;
            p[1] = 0;
            p[2] = red ? 0 : 255;
            p[3] = 255;
        }
    return Texture::Make(std::move(img), false);
}

TEST(RenderTest, AnUprightQuadWithItsPictureTurnedShowsThePictureTurned) {
    // The picture turned by k quarter turns on an upright square: the corners stay exactly upright,
    // only the texture points go round. Both ways of cutting the square into triangles.
    struct Case {
        int quarterTurns;
        Vector2 red;  // the middle of the quarter where the red corner must land
    };
    const Case cases[] = {
        {0, {-0.5f, 0.5f}},
        {1, {-0.5f, -0.5f}},
        {2, {0.5f, -0.5f}},
        {3, {0.5f, 0.5f}},
    };
    const std::vector<int> cuts[] = {{0, 3, 2, 2, 1, 0}, {0, 3, 1, 1, 3, 2}};
    for (const Case& c : cases)
        for (const std::vector<int>& cut : cuts) {
            SCOPED_TRACE(testing::Message() << c.quarterTurns << " quarter turns, cut " << cut[2]);
            qe::GameDriver game{200, 200};
            game.engine.scenes.Register("S", [&](Scene& s) {
                SceneObject* cam = s.CreateObject("cam");
                cam->transform().localPosition = {0, 0, -10};
                cam->AddComponent<Camera>()->orthographicSize = 2;
                SceneObject* q = s.CreateObject("quad");
                const std::vector<Vector3> corners = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
                std::vector<Vector2> uv;
                for (const Vector3& w : corners) {
                    // The picture point under a corner: the corner turned back by k quarter turns.
                    Vector2 t{w.x, w.y};
                    for (int k = 0; k < c.quarterTurns; ++k)
                        t = {t.y, -t.x};
                    uv.push_back({(t.x + 1) / 2, (t.y + 1) / 2});
                }
                auto mesh = std::make_shared<Mesh>();
                mesh->SetVertices(corners);
                mesh->SetUV(uv);
                mesh->SetTriangles(cut);
                q->AddComponent<MeshFilter>()->mesh = mesh;
                q->AddComponent<MeshRenderer>()->material = Material::Make({1, 1, 1, 1}, RedCorner());
            });
            game.Load("S");
            game.RunFrames(1);
            Image shot = game.backend.Capture();
            ASSERT_FALSE(shot.Empty());
            auto pixel = [&](Vector2 w) {
                return shot.At(100 + static_cast<int>(w.x * 50), 100 - static_cast<int>(w.y * 50));
            };
            for (Vector2 quarter :
                 {Vector2{-0.5f, 0.5f}, Vector2{0.5f, 0.5f}, Vector2{-0.5f, -0.5f}, Vector2{0.5f, -0.5f}}) {
                const bool red = quarter == c.red;
                SCOPED_TRACE(testing::Message() << "quarter " << quarter.x << ", " << quarter.y);
                EXPECT_EQ(pixel(quarter)[0], red ? 255 : 0);
                EXPECT_EQ(pixel(quarter)[2], red ? 0 : 255);
            }
        }
}

TEST(RenderTest, AWindowShowsTheSamePictureAsTheHeadlessGame) {
    // A window lays its pixels out its own way and the pictures follow it there; nothing may come
    // out with its colours swapped. SDL's dummy video driver gives a window without a display.
    constexpr int kW = 320, kH = 180;
    DummyWindow dummy(kW, kH);
    SDL_Window* window = dummy.window;
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(r, nullptr) << SDL_GetError();
    {
        qe::GameDriver game{kW, kH};
        game.engine.scenes.Register("S", [&](Scene& s) {
            SceneObject* cam = s.CreateObject("cam");
            cam->transform().localPosition = {0, 0, -10};
            cam->AddComponent<Camera>()->orthographicSize = 2;
            SceneObject* g = s.CreateObject("ground");
            auto mesh = std::make_shared<Mesh>();
            mesh->SetVertices({{-5, -3, 0}, {-5, 0, 0}, {5, 0.5f, 0}, {5, -3, 0}});
            mesh->SetUV({{-5, -3}, {-5, 0}, {5, 0.5f}, {5, -3}});
            mesh->SetTriangles({0, 1, 2, 0, 2, 3});
            g->AddComponent<MeshFilter>()->mesh = mesh;
            g->AddComponent<MeshRenderer>()->material = Material::Make({1, 1, 1, 1}, Checker());
            // A half-clear blue picture over it: a swap of red and blue, or of alpha, shows at once.
            Image blue;
            blue.Resize(4, 4);
            for (size_t i = 0; i < blue.pixels.size(); i += 4) {
                blue.pixels[i + 2] = 230;
                blue.pixels[i + 3] = 128;
            }
            SceneObject* o = s.CreateObject("glass");
            auto* sr = o->AddComponent<SpriteRenderer>();
            sr->sprite = Sprite::Make(Texture::Make(std::move(blue), false), 2);
            sr->sortingOrder = 1;
        });
        game.Load("S");
        game.RunFrames(1);
        for (int i = 0; i < 3; ++i)  // the still layer is made, then reused
            game.engine.Render(r, kW, kH);
        Image shown;
        shown.Resize(kW, kH);
        ASSERT_EQ(SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, shown.pixels.data(), kW * 4), 0);
        const Image headless = game.backend.Capture();
        ASSERT_EQ(headless.pixels.size(), shown.pixels.size());
        int off = 0;
        for (size_t i = 0; i < shown.pixels.size(); i += 4)
            for (size_t k = 0; k < 3; ++k)
                off += std::abs(shown.pixels[i + k] - headless.pixels[i + k]) > 2 ? 1 : 0;
        EXPECT_EQ(off, 0);
        game.engine.render().ReleaseRenderer(r);
    }
    SDL_DestroyRenderer(r);
}

// Draws triangles straight through SDL with blending, as every picture was drawn before opaque ones
// went without: the reference the engine's drawing must match.
void DrawBlended(SDL_Renderer* r, SDL_Texture* tex, const std::vector<RenderContext::Vertex>& vertices,
                 int width, int height) {
    std::vector<SDL_Vertex> out;
    for (const RenderContext::Vertex& v : vertices) {
        auto b = [](float c) { return static_cast<Uint8>(std::lround(c * 255.0f)); };
        out.push_back(
            {{v.world.x + static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f - v.world.y},
             {b(v.color.r), b(v.color.g), b(v.color.b), b(v.color.a)},
             {v.uv.x, v.uv.y}});
    }
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(r, tex, out.data(), static_cast<int>(out.size()), nullptr, 0);
}

// A backdrop for blending to show through: a grey sky with a half-clear green band.
void Backdrop(SDL_Renderer* r, int width, int height) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 90, 100, 110, 255);
    SDL_RenderClear(r);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, 20, 220, 40, 120);
    const SDL_Rect band{0, height / 3, width, height / 3};
    SDL_RenderFillRect(r, &band);
}

Image Read(SDL_Renderer* r, int width, int height) {
    SDL_RenderFlush(r);
    Image img;
    img.Resize(width, height);
    SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, img.pixels.data(), width * 4);
    for (size_t i = 3; i < img.pixels.size(); i += 4)
        img.pixels[i] = 0;  // a window's padding byte is not shown
    return img;
}

TEST(RenderTest, OpaqueTrianglesDrawnWithoutBlendingShowWhatBlendingShows) {
    // Opaque colours, and opaque pictures under one opaque tint, skip SDL's blending; the rest blends.
    // Either way the pixels must be the blended ones, in a window's pixel layout and headless.
    constexpr int kW = 120, kH = 90;
    Image clearCorner = Checker()->image();
    clearCorner.At(0, 0)[3] = 0;
    clearCorner.At(1, 0)[3] = 100;
    const std::shared_ptr<Texture> opaque = Checker(), partlyClear = Texture::Make(clearCorner, false);
    const Color white{1, 1, 1, 1}, tint{0.8f, 0.5f, 1, 1}, halfClear{0.3f, 0.6f, 0.9f, 0.5f};
    // Two slanted triangles and an upright rectangle (SDL copies or fills that as one rectangle).
    auto shapes = [](Color a, Color b) {
        return std::vector<RenderContext::Vertex>{
            {{-50, -40}, a, {0.1f, 0.9f}},     {{10, 35}, b, {0.5f, 0.1f}},
            {{40, -20}, a, {0.9f, 0.7f}},      {{-55, 40}, a, {0.1f, 0.1f}},
            {{-20, 44}, b, {0.6f, 0.2f}},      {{-40, 0}, a, {0.2f, 0.9f}},
            {{20, 0}, a, {0.0625f, 0.0625f}},  {{56, 0}, a, {0.9375f, 0.0625f}},
            {{56, 40}, a, {0.9375f, 0.9375f}}, {{20, 0}, a, {0.0625f, 0.0625f}},
            {{56, 40}, a, {0.9375f, 0.9375f}}, {{20, 40}, a, {0.0625f, 0.9375f}},
        };
    };
    struct Case {
        const char* what;
        std::shared_ptr<Texture> texture;
        std::vector<RenderContext::Vertex> vertices;
    };
    const Case cases[] = {
        {"opaque picture, untinted", opaque, shapes(white, white)},
        {"opaque picture, tinted", opaque, shapes(tint, tint)},
        {"opaque picture, shaded across", opaque, shapes(tint, white)},
        {"opaque picture, half clear", opaque, shapes(halfClear, halfClear)},
        {"partly clear picture", partlyClear, shapes(white, white)},
        {"opaque colours", nullptr, shapes(tint, white)},
        {"half-clear colour", nullptr, shapes(halfClear, halfClear)},
    };
    DummyWindow dummy(kW, kH);
    SDL_Window* window = dummy.window;
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* targets[] = {SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE),
                               SDL_CreateSoftwareRenderer(surface)};
    {
        qe::GameDriver game{kW, kH};
        RenderSystem& system = game.engine.render();
        for (SDL_Renderer* r : targets) {
            ASSERT_NE(r, nullptr) << SDL_GetError();
            SCOPED_TRACE(r == targets[0] ? "window" : "headless");
            const RenderContext ctx{r, &system, nullptr, kW, kH};
            std::vector<int> indices(cases[0].vertices.size());
            for (size_t i = 0; i < indices.size(); ++i)
                indices[i] = static_cast<int>(i);
            for (const Case& c : cases) {
                SCOPED_TRACE(c.what);
                Backdrop(r, kW, kH);
                ctx.DrawTriangles(c.vertices, indices, c.texture);
                const Image drawn = Read(r, kW, kH);
                Backdrop(r, kW, kH);
                DrawBlended(r, c.texture ? system.Get(r, c.texture) : nullptr, c.vertices, kW, kH);
                EXPECT_TRUE(drawn.pixels == Read(r, kW, kH).pixels);
            }
            // A picture rewritten in place with a clear pixel blends from then on.
            std::shared_ptr<Texture> rewritten = Checker();
            Backdrop(r, kW, kH);
            ctx.DrawTriangles(shapes(white, white), indices, rewritten);
            rewritten->SetImage(clearCorner);
            Backdrop(r, kW, kH);
            ctx.DrawTriangles(shapes(white, white), indices, rewritten);
            const Image drawn = Read(r, kW, kH);
            Backdrop(r, kW, kH);
            DrawBlended(r, system.Get(r, rewritten), shapes(white, white), kW, kH);
            EXPECT_TRUE(drawn.pixels == Read(r, kW, kH).pixels) << "rewritten picture";
            system.ReleaseRenderer(r);
        }
    }
    for (SDL_Renderer* r : targets)
        if (r) SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
}

TEST(RenderTest, ASmoothPictureStretchedOnceBlendsTheSamePixelsAsSdlsOwnScaledCopy) {
    // SDL's software renderer stretches a smooth picture into a scratch one for every scaled copy;
    // the engine keeps that stretch and blends it into the window's pixels itself. The pixels must
    // come out the same, also where the copy reaches past the edges or shows only the rows above a cut.
    constexpr int kW = 96, kH = 80;
    DummyWindow dummy(kW, kH);
    SDL_Window* window = dummy.window;
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(r, nullptr) << SDL_GetError();
    SDL_Surface* screen = SDL_GetWindowSurface(window);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->format->BytesPerPixel, 4);
    {
        qe::GameDriver game{kW, kH};
        RenderSystem& system = game.engine.render();
        // A streak of light fading in down its length, soft at its sides, as rain is drawn.
        Image streak;
        streak.Resize(4, 40);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 4; ++x) {
                std::uint8_t* p = streak.At(x, y);
                p[0] = static_cast<std::uint8_t>(180 + x * 20);
                p[1] = static_cast<std::uint8_t>(200 + y);
                p[2] = 250;
                p[3] = static_cast<std::uint8_t>((x == 0 || x == 3 ? 60 : 255) * y / 39);
            }
        const auto texture = Texture::Make(std::move(streak));
        auto background = [&] {
            for (int y = 0; y < kH; ++y) {
                auto* row =
                    reinterpret_cast<Uint32*>(static_cast<Uint8*>(screen->pixels) + y * screen->pitch);
                for (int x = 0; x < kW; ++x)
                    row[x] = SDL_MapRGB(screen->format, static_cast<Uint8>(x * 2), static_cast<Uint8>(y * 3),
                                        static_cast<Uint8>((x * y) & 255));
            }
        };
        auto pixels = [&] {
            SDL_RenderFlush(r);
            std::vector<Uint32> out;
            for (int y = 0; y < kH; ++y) {
                const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(screen->pixels) +
                                                                  y * screen->pitch);
                for (int x = 0; x < kW; ++x)
                    out.push_back(row[x] &
                                  (screen->format->Rmask | screen->format->Gmask | screen->format->Bmask));
            }
            return out;
        };
        const RenderContext ctx{r, &system, nullptr, kW, kH};
        struct Case {
            Vector2 center, size;  // pixels from the middle of the screen, y up (no camera)
            float cut;
        };
        const Case cases[] = {
            {{0.3f, 0.6f}, {7.4f, 69.3f}, Skyline::kNone},    // enlarged, inside
            {{-10.7f, 2.2f}, {3.3f, 21.7f}, Skyline::kNone},  // shrunk
            {{-46.5f, 0}, {7.4f, 60}, Skyline::kNone},        // past the left edge
            {{46.2f, 0}, {7.4f, 60}, Skyline::kNone},         // past the right edge
            {{5, 58.4f}, {6.6f, 50.2f}, Skyline::kNone},      // past the top
            {{-5, -31.6f}, {6.6f, 50.2f}, Skyline::kNone},    // past the bottom
            {{12.4f, 3}, {7.4f, 69.3f}, -9.3f},               // cut: the rows above the ground
            {{12.4f, 3}, {7.4f, 69.3f}, 30},                  // cut near its top
        };
        // Under a copy's alpha and without one: SDL blends those two ways.
        for (const std::uint8_t alpha : {204, 255})
            for (const Case& c : cases) {
                SCOPED_TRACE(testing::Message()
                             << "at " << c.center.x << "," << c.center.y << " size " << c.size.x << "x"
                             << c.size.y << " cut " << c.cut << " alpha " << static_cast<int>(alpha));
                // SDL's own scaled copy, placed as the engine places it.
                background();
                SDL_Texture* whole = system.Get(r, texture);
                ASSERT_NE(whole, nullptr);
                SDL_FRect dst{ctx.PixelX(c.center.x) - c.size.x * 0.5f,
                              ctx.PixelY(c.center.y) - c.size.y * 0.5f, c.size.x, c.size.y};
                const float shown = std::clamp((ctx.PixelY(c.cut) - dst.y) / dst.h, 0.0f, 1.0f);
                const int rows = static_cast<int>(std::floor(shown * 40));
                ASSERT_GT(rows, 0);
                const SDL_Rect src{0, 0, 4, rows};
                dst.h = c.size.y * static_cast<float>(rows) / 40;
                SDL_SetTextureAlphaMod(whole, alpha);
                SDL_RenderCopyF(r, whole, &src, &dst);
                SDL_SetTextureAlphaMod(whole, 255);
                const std::vector<Uint32> expected = pixels();
                background();
                ASSERT_NE(expected, pixels()) << "the copy shows";

                ctx.DrawUprightAbove(c.center, c.size, texture, {1, 1, 1, static_cast<float>(alpha) / 255.0f},
                                     c.cut);
                EXPECT_EQ(pixels(), expected);
            }
        game.engine.render().ReleaseRenderer(r);
    }
    SDL_DestroyRenderer(r);
}

TEST(RenderTest, APictureOfOneColourBlendedStraightInShowsWhatSdlsScaledCopyShows) {
    // A flash over the screen: a small picture of one colour stretched over it under a copy's alpha.
    // The engine blends that colour into the window's pixels itself; SDL's copy, scaled into a
    // scratch picture where it reaches past the edges, must give the same pixels.
    constexpr int kW = 96, kH = 80;
    DummyWindow dummy(kW, kH);
    ASSERT_NE(dummy.window, nullptr) << SDL_GetError();
    SDL_Renderer* r = SDL_CreateRenderer(dummy.window, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(r, nullptr) << SDL_GetError();
    {
        qe::GameDriver game{kW, kH};
        RenderSystem& system = game.engine.render();
        const RenderContext ctx{r, &system, nullptr, kW, kH};
        struct Case {
            const char* what;
            Vector2 center, size;  // pixels from the middle of the screen, y up (no camera)
            std::uint8_t r, g, b, a;
            float alpha;
        };
        const Case cases[] = {
            {"white, inside", {0.4f, -1.3f}, {50.6f, 31.2f}, 255, 255, 255, 255, 0.55f},
            {"white, over the whole screen", {3, -2}, {140.5f, 120.3f}, 255, 255, 255, 255, 0.55f},
            {"half clear, past the left edge", {-40.2f, 10}, {30.7f, 22}, 40, 200, 90, 128, 0.8f},
            {"coloured, past the bottom right", {41.3f, -33.6f}, {20, 20.9f}, 250, 10, 120, 255, 0.02f},
        };
        for (const Case& c : cases)
            for (const bool smooth : {true, false}) {
                SCOPED_TRACE(testing::Message() << c.what << (smooth ? ", smooth" : ", sharp"));
                Image flat;
                flat.Resize(4, 4);
                for (size_t i = 0; i < flat.pixels.size(); i += 4) {
                    flat.pixels[i] = c.r;
                    flat.pixels[i + 1] = c.g;
                    flat.pixels[i + 2] = c.b;
                    flat.pixels[i + 3] = c.a;
                }
                const auto texture = Texture::Make(std::move(flat), smooth);
                Backdrop(r, kW, kH);
                SDL_Texture* whole = system.Get(r, texture);
                ASSERT_NE(whole, nullptr);
                const SDL_FRect dst{ctx.PixelX(c.center.x) - c.size.x * 0.5f,
                                    ctx.PixelY(c.center.y) - c.size.y * 0.5f, c.size.x, c.size.y};
                SDL_SetTextureAlphaMod(whole, static_cast<Uint8>(std::lround(c.alpha * 255)));
                SDL_RenderCopyF(r, whole, nullptr, &dst);
                SDL_SetTextureAlphaMod(whole, 255);
                const Image expected = Read(r, kW, kH);
                Backdrop(r, kW, kH);
                ASSERT_FALSE(expected.pixels == Read(r, kW, kH).pixels) << "the copy shows";
                ctx.DrawQuad(c.center, c.size, 0, {0.5f, 0.5f}, texture, {1, 1, 1, c.alpha});
                EXPECT_TRUE(Read(r, kW, kH).pixels == expected.pixels);
            }
        system.ReleaseRenderer(r);
    }
    SDL_DestroyRenderer(r);
}

}  // namespace
