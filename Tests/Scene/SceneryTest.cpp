// Geometry of the ground's scenery: the grass band along the surface and the water of the ponds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Assets/Courses/CourseOutline.h"
#include "Assets/Courses/LevelTable.h"
#include "Assets/Scripts/ScriptsMain/BasinWater.h"
#include "Assets/Scripts/ScriptsMain/BasinWaterRenderer.h"
#include "Assets/Scripts/ScriptsMain/GameController.h"
#include "Assets/Scripts/ScriptsMain/SurfaceGrassRenderer.h"
#include "Engine/Render/Mesh.h"

namespace qarvel {
namespace {

using qe::Vector2;

// Height of the ground line at x along the stretch that spans it (the first such stretch).
float GroundY(const std::vector<Vector2>& line, float x) {
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        Vector2 a = line[i], b = line[i + 1];
        if (a.x == b.x) continue;
        if (x >= std::min(a.x, b.x) && x <= std::max(a.x, b.x))
            return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
    }
    return -1000;
}

TEST(GrassBandTest, CoversTopsButNotWallsOrUndersides) {
    // A flat, a step up, an overhang (its underside runs back left), a slope down, a flat.
    const std::vector<Vector2> line = {{-15, -7},     {-15, 0},  {-2, 0},   {-2, 1},    {-1, 1},
                                       {-1.5f, 1.5f}, {1, 1.5f}, {3, 0.5f}, {15, 0.5f}, {15, -7}};
    const auto band = SurfaceGrassRenderer::BuildBand(line, 0.2f, 1.0f, 0.26f);
    ASSERT_FALSE(band.vertices.empty());
    ASSERT_EQ(band.indices.size() % 6, 0u);
    ASSERT_EQ(band.vertices.size() / 4 * 6, band.indices.size());
    for (size_t q = 0; q < band.vertices.size(); q += 4) {
        const Vector2 top0 = band.vertices[q].world, top1 = band.vertices[q + 1].world;
        // Every quad's top edge lies on an upward-facing stretch: never the walls at x = -15, -2 and
        // 15, nor the underside from (-1, 1) back to (-1.5, 1.5) and the overhang's wall.
        EXPECT_GT(top1.x, top0.x);
        // The lower edge lies inside the ground, under the top edge.
        EXPECT_LT(band.vertices[q + 2].world.y, top1.y);
        EXPECT_LT(band.vertices[q + 3].world.y, top0.y);
        // Each quad maps into a single tile of the texture.
        for (int k = 0; k < 4; ++k) {
            EXPECT_GE(band.vertices[q + k].uv.x, 0.0f);
            EXPECT_LE(band.vertices[q + k].uv.x, 1.0f);
        }
        EXPECT_LE((top1 - top0).Magnitude(), 1.0f + 1e-4f);
    }
    // The band is continuous along the long flat: 13 units in whole tiles.
    float covered = 0;
    for (size_t q = 0; q < band.vertices.size(); q += 4)
        if (band.vertices[q].world.y == 0 && band.vertices[q + 1].world.y == 0)
            covered += band.vertices[q + 1].world.x - band.vertices[q].world.x;
    EXPECT_NEAR(covered, 13.0f, 1e-4f);
}

TEST(GrassBandTest, NothingToDrawForTooFewPointsOrNoThickness) {
    EXPECT_TRUE(SurfaceGrassRenderer::BuildBand({{0, 0}}, 0.2f, 1, 0.26f).vertices.empty());
    EXPECT_TRUE(SurfaceGrassRenderer::BuildBand({{0, 0}, {1, 0}}, 0, 1, 0.26f).vertices.empty());
    EXPECT_TRUE(SurfaceGrassRenderer::BuildBand({{0, 0}, {1, 0}}, 0.2f, 0, 0.26f).vertices.empty());
}

TEST(BasinWaterTest, PondsOfTheTableFillTheirBasins) {
    struct Case {
        int position;
        float level, xMin, xMax;
    };
    // The scene's ponds: courses 27 and 111.
    for (Case c : {Case{26, -0.3f, -6, 0}, Case{110, -0.45f, -5, 2}}) {
        SCOPED_TRACE(c.position);
        const std::vector<Vector2> line = CourseOutline(LevelTable()[static_cast<size_t>(c.position)]);
        const std::vector<Vector2> water = BasinWaterOutline(line, c.level, c.xMin, c.xMax);
        ASSERT_GE(water.size(), 4u);
        EXPECT_FLOAT_EQ(water.front().y, c.level);
        EXPECT_FLOAT_EQ(water.back().y, c.level);
        EXPECT_GT(water.back().x - water.front().x, 2.0f);
        // Below the water line, and on the ground line: the water neither floats nor sinks into earth.
        for (Vector2 p : water) {
            EXPECT_LE(p.y, c.level);
            EXPECT_NEAR(p.y, GroundY(line, p.x), 1e-4f);
        }
        // The cup is not flooded: the flag stands on dry ground.
        const auto& entry = LevelTable()[static_cast<size_t>(c.position)];
        for (int r = 0; r < entry.rowCount; ++r) {
            if (entry.At(r, 0) == kCupBottomCode) {
                EXPECT_GT(entry.At(r, 1), water.back().x);
            }
        }
        // The moving surface stays on the water line at the banks, rocks only a little in between,
        // and the water's bottom follows the ground.
        BasinWaterRenderer r;
        r.outline = water;
        for (double t : {0.0, 1.3, 1234.5}) {
            EXPECT_FLOAT_EQ(r.SurfaceOffset(water.front().x, t), 0.0f);
            EXPECT_FLOAT_EQ(r.SurfaceOffset(water.back().x, t), 0.0f);
            for (float x = water.front().x; x < water.back().x; x += 0.1f)
                EXPECT_LE(std::fabs(r.SurfaceOffset(x, t)), r.waveHeight);
        }
        EXPECT_NE(r.SurfaceOffset((water.front().x + water.back().x) / 2, 0.0),
                  r.SurfaceOffset((water.front().x + water.back().x) / 2, 0.5));
        for (Vector2 p : water)
            EXPECT_NEAR(r.BottomAt(p.x), GroundY(line, p.x), 1e-4f);
    }
}

TEST(GroundTintTest, TheGroundTakesTheLightOfItsSky) {
    const qe::Color day = qe::Color::Hex(0x8FD3F4);
    const qe::Color white{1, 1, 1, 1};
    EXPECT_EQ(GameController::GroundTint(day, day), white);
    // From the day sky through snow, dusk, rain and night: ever darker, never lost in the dark.
    const qe::Color skies[] = {qe::Color::FromBytes(149, 169, 186), qe::Color::FromBytes(49, 132, 209),
                               qe::Color::FromBytes(86, 102, 116), qe::Color::FromBytes(20, 76, 165),
                               qe::Color::FromBytes(0, 8, 60)};
    float last = 1;
    for (qe::Color sky : skies) {
        const qe::Color t = GameController::GroundTint(sky, day);
        const float light = (t.r + t.g + t.b) / 3;
        EXPECT_LT(light, last);
        last = light;
        for (float c : {t.r, t.g, t.b}) {
            EXPECT_GE(c, 0.35f);
            EXPECT_LE(c, 1.0f);
        }
        EXPECT_EQ(t.a, 1.0f);
        // A blue sky lights the ground a little blue.
        if (sky.b > sky.r) {
            EXPECT_GE(t.b, t.r);
        }
    }
    // A sky brighter than the day's changes nothing.
    EXPECT_EQ(GameController::GroundTint(white, day), white);
}

TEST(BasinWaterTest, NoWaterWhereTheGroundNeverDipsOrTheDipIsOpen) {
    const std::vector<Vector2> flat = {{-15, -7}, {-15, 0}, {15, 0}, {15, -7}};
    EXPECT_TRUE(BasinWaterOutline(flat, -0.5f, -5, 5).empty());
    // A slope that runs down out of the range to the end of the line holds no water.
    const std::vector<Vector2> open = {{-10, 1}, {0, -2}, {10, -3}};
    EXPECT_TRUE(BasinWaterOutline(open, -1, -5, 5).empty());
    EXPECT_TRUE(BasinWaterOutline({}, 0, -5, 5).empty());
}

}  // namespace
}  // namespace qarvel
