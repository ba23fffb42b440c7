#include "Assets/Scripts/ScriptsMain/SurfaceGrassRenderer.h"

#include <algorithm>
#include <cmath>

#include "Assets/Scripts/ScriptsMain/TiledMeshRenderer.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Render/Texture.h"

namespace qarvel {

namespace {

using qe::Vector2;

float Length(Vector2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// Outward normal of a clockwise outline: the left of the direction of travel.
Vector2 OutwardNormal(Vector2 a, Vector2 b) {
    const Vector2 d = b - a;
    const float len = Length(d);
    return len > 0 ? Vector2{-d.y / len, d.x / len} : Vector2{0, 0};
}

}  // namespace

SurfaceGrassRenderer::Band SurfaceGrassRenderer::BuildBand(const std::vector<Vector2>& outline,
                                                           float thickness, float tileLength,
                                                           float minUpFacing, Box skip, float lip) {
    Band out;
    const size_t n = outline.size();
    if (n < 2 || thickness <= 0 || tileLength <= 0) return out;

    std::vector<Vector2> normal(n - 1);
    std::vector<bool> grassy(n - 1);
    for (size_t i = 0; i + 1 < n; ++i) {
        normal[i] = OutwardNormal(outline[i], outline[i + 1]);
        const Vector2 mid = (outline[i] + outline[i + 1]) * 0.5f;
        const bool skipped = mid.x > skip.xMin && mid.x < skip.xMax && mid.y > skip.yMin && mid.y < skip.yMax;
        grassy[i] = !skipped && Length(outline[i + 1] - outline[i]) > 0 && normal[i].y >= minUpFacing;
    }
    // Where two grassy stretches meet, the band's edges are mitred so they join without a gap.
    auto mitre = [&](size_t vertex, size_t segment) {
        Vector2 nrm = normal[segment];
        const bool startsHere = segment == vertex;
        const bool hasOther = startsHere ? vertex > 0 : vertex + 1 < n;
        const size_t other = startsHere ? vertex - 1 : vertex;
        if (hasOther && grassy[other]) {
            Vector2 m = nrm + normal[other];
            const float len = Length(m);
            // Longer towards sharp corners, capped so a spike never reaches far into the ground.
            if (len > 1e-4f) nrm = (m / len) / std::max(0.5f, (m.x * nrm.x + m.y * nrm.y) / len);
        }
        return nrm;
    };
    auto innerAt = [&](size_t vertex, size_t segment) {
        const bool startsHere = segment == vertex;
        const bool hasOther = startsHere ? vertex > 0 : vertex + 1 < n;
        if (hasOther && !grassy[startsHere ? vertex - 1 : vertex]) {
            // The band ends where the ground drops away (a wall, the cup's side): its end follows that
            // side down instead of standing out square into the air.
            const Vector2 side = outline[startsHere ? vertex - 1 : vertex + 1] - outline[vertex];
            const float sideLen = Length(side);
            const Vector2 dir = sideLen > 0 ? side / sideLen : Vector2{};
            const float c = -(dir.x * normal[segment].x + dir.y * normal[segment].y);
            if (c > 0.2f) return outline[vertex] + dir * std::min(thickness / c, sideLen);
        }
        return outline[vertex] - mitre(vertex, segment) * thickness;
    };

    const qe::Color white{1, 1, 1, 1};
    float along = 0;  // arc length over the grassy stretches, so the texture runs on across joins
    for (size_t i = 0; i + 1 < n; ++i) {
        if (!grassy[i]) continue;
        const Vector2 a = outline[i], b = outline[i + 1];
        const Vector2 ia = innerAt(i, i), ib = innerAt(i + 1, i);
        // The top edge stands a hair above the ground line so it covers the ground's own edge pixels.
        const Vector2 oa = a + mitre(i, i) * lip, ob = b + mitre(i + 1, i) * lip;
        const float len = Length(b - a);
        float s = 0;
        while (s < len) {
            const float tile = std::floor((along + s) / tileLength);
            float s1 = std::min(len, (tile + 1) * tileLength - along);
            if (s1 <= s) s1 = std::min(len, s + tileLength);
            const float u0 = (along + s) / tileLength - tile;
            const float u1 = std::min(1.0f, u0 + (s1 - s) / tileLength);
            const float t0 = s / len, t1 = s1 / len;
            const int base = static_cast<int>(out.vertices.size());
            out.vertices.push_back({oa + (ob - oa) * t0, white, {u0, 0}});
            out.vertices.push_back({oa + (ob - oa) * t1, white, {u1, 0}});
            out.vertices.push_back({ia + (ib - ia) * t1, white, {u1, 1}});
            out.vertices.push_back({ia + (ib - ia) * t0, white, {u0, 1}});
            out.indices.insert(out.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
            s = s1;
        }
        along += len;
    }
    return out;
}

void SurfaceGrassRenderer::Draw(const qe::RenderContext& context) {
    auto* edge = gameObject->GetComponent<qe::EdgeCollider2D>();
    if (!edge || edge->PointCount() < 2) return;
    std::vector<Vector2> world;
    world.reserve(edge->Points().size());
    const qe::Transform& t = transform();
    for (const Vector2& p : edge->Points())
        world.push_back(t.TransformPoint({p.x, p.y, 0}).xy());
    const qe::Vector3 cupAt = cup ? cup->transform().Position() : qe::Vector3{};
    if (world != builtFrom || cupAt != builtCup || tint != builtTint) {
        Box skip = kNoBox;
        if (cup) {
            // Just inside the rim, so the rim's own stretches keep their grass.
            skip = {cupAt.x - cupHalfWidth - 1e-3f, cupAt.y - 1e-3f, cupAt.x + cupHalfWidth + 1e-3f,
                    cupAt.y + cupDepth - 1e-3f};
        }
        band = BuildBand(world, thickness, tileLength, minUpFacing, skip, lip);
        // Sample texel centres only: at exactly 0 or 1 the renderer reads the neighbouring row or
        // column, which shows as a dark seam between tiles.
        if (texture && !texture->image().Empty()) {
            const float iu = 0.5f / static_cast<float>(texture->width());
            const float iv = 0.5f / static_cast<float>(texture->height());
            for (auto& v : band.vertices)
                v.uv = {iu + v.uv.x * (1 - 2 * iu), iv + v.uv.y * (1 - 2 * iv)};
        }
        for (auto& v : band.vertices)
            v.color = tint;
        band.indices = TiledMeshRenderer::SpreadTriangles(band.indices);
        builtFrom = std::move(world);
        builtCup = cupAt;
        builtTint = tint;
    }
    context.DrawTriangles(band.vertices, band.indices, texture);
}

bool SurfaceGrassRenderer::AppendStamp(std::vector<std::uint64_t>& stamp) const {
    auto* edge = gameObject->GetComponent<qe::EdgeCollider2D>();
    StampTransform(stamp);
    Stamp(stamp, texture);
    for (float f : {thickness, tileLength, minUpFacing, lip, cupHalfWidth, cupDepth})
        Stamp(stamp, f);
    Stamp(stamp, tint);
    if (cup) {
        const qe::Vector3 c = cup->transform().Position();
        Stamp(stamp, c.x);
        Stamp(stamp, c.y);
    }
    if (edge)
        for (const Vector2& p : edge->Points()) {
            Stamp(stamp, p.x);
            Stamp(stamp, p.y);
        }
    return true;
}

}  // namespace qarvel
