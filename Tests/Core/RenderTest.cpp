// Drawing the world headless: big textured meshes that reach far beyond the screen.
#include <gtest/gtest.h>

#include <memory>

#include "Engine/Render/Camera.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/Texture.h"
#include "Tests/Support/GameFixture.h"

using namespace qe;

namespace {

// Red is 200 and blue 20 in every texel; just green alternates between 60 and 40. A test can thus
// recognise the texture by red and blue without knowing which texel a pixel hits.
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
    test::GameFixture game{640, 360};
    game.engine.scenes.Register("S", [](Scene& s) {
        SceneObject* cam = s.CreateObject("cam");
        cam->transform().localPosition = {0, 0, -10};
        cam->AddComponent<Camera>()->orthographicSize = 2;
        SceneObject* g = s.CreateObject("ground");
        auto mesh = std::make_shared<Mesh>();
        // A quad a thousand units wide below y = 0, uv in world units.
        mesh->SetVertices({{-500, -300, 0}, {-500, 0, 0}, {500, 0, 0}, {500, -300, 0}});
        // The coordinates run far outside 0..1, so the texture has to repeat across the quad, and
        // clipping has to cut them along with the corners.
        mesh->SetUV({{-500, -300}, {-500, 0}, {500, 0}, {500, -300}});
        mesh->SetTriangles({0, 1, 2, 0, 2, 3});
        g->AddComponent<MeshFilter>()->mesh = mesh;
        g->AddComponent<MeshRenderer>()->material = Material::Make({1, 1, 1, 1}, Checker());
    });
    game.Load("S");
    game.RunFrames(1);
    Image shot = game.backend.Capture();
    // Stops the test here if nothing was captured, before pixels are read from an empty image.
    ASSERT_FALSE(shot.Empty());
    // The camera sits at height 0, so the ground's top edge falls on the middle row, 180. Image
    // rows count downwards: row 300 is ground and row 40 is above it.
    const std::uint8_t* below = shot.At(320, 300);  // ground
    const std::uint8_t* above = shot.At(320, 40);   // sky
    EXPECT_EQ(below[0], 200);
    EXPECT_EQ(below[2], 20);
    EXPECT_NE(above[0], 200);
}

}  // namespace
