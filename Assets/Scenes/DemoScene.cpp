/*
 * Builds a camera, a strip of ground and a ball with a rigid body above it, after adding the sound
 * and ad managers. The ground's outline feeds both the collider and the mesh, so one edit to the
 * points changes both. The ball's picture is painted by Disc, not loaded from a file.
 */
#include "Assets/Scenes/DemoScene.h"

#include <cmath>
#include <memory>
#include <vector>

#include "Assets/Scenes/AdManagerObject.h"
#include "Assets/Scenes/SoundManagerObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/SpriteRenderer.h"

namespace qarvel {

namespace {

// Paints a circle with a rim on a square of px by px pixels; outside the circle alpha is 0.
qe::Image Disc(int px, qe::Color fill, qe::Color rim) {
    qe::Image img;
    img.Resize(px, px);
    float r = px * 0.5f;
    for (int y = 0; y < px; ++y)
        for (int x = 0; x < px; ++x) {
            // The half pixel measures from pixel centres, which keeps the disc symmetric.
            float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            // Alpha falls from 1 to 0 over the last pixel of the radius: for px = 64, d = 31.5
            // gives 0.5.
            float a = std::clamp(r - d, 0.0f, 1.0f);
            // The rim starts 8 percent of px inside the edge: for 64 pixels at d = 32 - 5.12 =
            // 26.88.
            qe::Color c = d > r - px * 0.08f ? rim : fill;
            auto* p = img.At(x, y);
            p[0] = static_cast<std::uint8_t>(c.r * 255);
            p[1] = static_cast<std::uint8_t>(c.g * 255);
            p[2] = static_cast<std::uint8_t>(c.b * 255);
            p[3] = static_cast<std::uint8_t>(a * 255);
        }
    return img;
}

}  // namespace

void BuildDemoScene(qe::Scene& scene) {
    AddSoundManager(scene);
    AddAdManager(scene);
    qe::SceneObject* cam = scene.CreateObject("Main Camera");
    cam->transform().localPosition = {0, 0.8f, -10};
    auto* camera = cam->AddComponent<qe::Camera>();
    camera->orthographicSize = 3.7575f;

    std::vector<qe::Vector2> outline = {{-15, -7}, {-15, 0}, {-14, 0}, {-7, 0}, {-3, -0.5f}, {0, -0.5f},
                                        {2, 0.6f}, {5, 1},   {10, 1},  {14, 0}, {15, 0},     {15, -7}};
    qe::SceneObject* ground = scene.CreateObject("Ground");
    ground->AddComponent<qe::EdgeCollider2D>()->SetPoints(outline);
    auto mesh = std::make_shared<qe::Mesh>();
    std::vector<qe::Vector3> verts;
    for (auto& p : outline)
        verts.push_back({p.x, p.y, 0});
    mesh->SetVertices(verts);
    // A fan from the bottom-left corner covers this outline, which is star-shaped from there.
    std::vector<int> tris;
    // Each triangle joins point 0 to two neighbours on the outline; twelve points give ten
    // triangles, the first being 0, 2, 1.
    for (int i = 1; i + 1 < static_cast<int>(outline.size()); ++i)
        tris.insert(tris.end(), {0, i + 1, i});
    mesh->SetTriangles(tris);
    mesh->RecalculateBounds();
    ground->AddComponent<qe::MeshFilter>()->mesh = mesh;
    ground->AddComponent<qe::MeshRenderer>()->material = qe::Material::Make(qe::Color::Hex(0x7A5230));

    qe::SceneObject* ball = scene.CreateObject("Ball");
    ball->transform().localPosition = {-5, 3, 0};
    auto* body = ball->AddComponent<qe::Rigidbody2D>();
    body->SetMass(0.05f);
    body->SetAngularDrag(1.5f);
    auto* col = ball->AddComponent<qe::CircleCollider2D>();
    col->SetRadius(0.12f);
    col->SetBounciness(0.35f);
    auto* sr = ball->AddComponent<qe::SpriteRenderer>();
    // 64 pixels over 0.24 units makes the picture as wide as the collider, whose radius is 0.12.
    sr->sprite = qe::Sprite::Make(
        qe::Texture::Make(Disc(64, qe::Color::Hex(0xFFFFFF), qe::Color::Hex(0x9E9E9E))), 64 / 0.24f);
    sr->sortingOrder = 5;
}

}  // namespace qarvel
