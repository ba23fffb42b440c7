/*
 * Draw cuts the mesh into world-space pieces and keeps them until one of the values it compares
 * changes. CutIntoTiles clips each triangle to columns of u, then each column to rows of v, and
 * splits what is left into a fan of triangles. Each call to Draw then lays down the flat fill,
 * gathers the pieces that reach into the camera's view, and sends them as one batch in the order
 * SpreadTriangles gives.
 */
#include "Assets/Scripts/ScriptsMain/TiledMeshRenderer.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/SceneObject.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Texture.h"

namespace qarvel {

namespace {

// Position and texture coordinate travel together, so a cut moves both by the same fraction and
// the picture does not slide along the edge.
struct Corner {
    qe::Vector2 world;
    qe::Vector2 uv;
};

float Along(const Corner& c, int axis) {
    return axis == 0 ? c.uv.x : c.uv.y;
}

// Keeps the part of a convex polygon on one side of uv[axis] = bound.
std::vector<Corner> Clip(const std::vector<Corner>& in, int axis, float bound, bool keepGreater) {
    // This is one pass of Sutherland-Hodgman clipping: each edge from a to b, the last one
    // wrapping round to the first corner, adds a if it is inside, then the crossing point if the
    // ends lie on different sides. Corners exactly on the bound count as inside for both
    // directions, so neighbouring bands meet without a gap.
    std::vector<Corner> out;
    const size_t n = in.size();
    for (size_t i = 0; i < n; ++i) {
        const Corner& a = in[i];
        const Corner& b = in[(i + 1) % n];
        const float da = Along(a, axis) - bound, db = Along(b, axis) - bound;
        const bool aIn = keepGreater ? da >= 0 : da <= 0;
        const bool bIn = keepGreater ? db >= 0 : db <= 0;
        if (aIn) out.push_back(a);
        if (aIn != bIn) {
            // One end is inside and the other strictly outside, so da and db differ and the
            // division is defined. With bound 1 and an edge from u = 0.5 to 2.5, da is -0.5, db is
            // 1.5 and t is 0.25, which lands on u = 1.
            const float t = da / (da - db);
            out.push_back({a.world + (b.world - a.world) * t, a.uv + (b.uv - a.uv) * t});
        }
    }
    return out;
}

// The part of a convex polygon between uv[axis] = bound and bound + 1: one column or row of tiles.
std::vector<Corner> Band(const std::vector<Corner>& in, int axis, float bound) {
    return Clip(Clip(in, axis, bound, true), axis, bound + 1, false);
}

// The lowest and highest texture coordinate of the corners along one axis.
void UvRange(const std::vector<Corner>& corners, int axis, float& lo, float& hi) {
    // Reads the first corner unconditionally, so the polygon must not be empty; the callers pass
    // at least three corners.
    lo = hi = Along(corners[0], axis);
    for (const Corner& c : corners) {
        lo = std::min(lo, Along(c, axis));
        hi = std::max(hi, Along(c, axis));
    }
}

}  // namespace

std::vector<TiledMeshRenderer::Piece> TiledMeshRenderer::CutIntoTiles(const qe::Mesh& mesh,
                                                                      const qe::Transform& toWorld,
                                                                      qe::Color tint) {
    std::vector<Piece> out;
    // Cutting needs one texture coordinate per vertex; otherwise the result is empty.
    if (mesh.uv.size() != mesh.vertices.size()) return out;
    const int count = static_cast<int>(mesh.vertices.size());
    for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        std::vector<Corner> tri;
        for (size_t k = 0; k < 3; ++k) {
            const int i = mesh.triangles[t + k];
            // A bad index leaves the triangle short of three corners, and the size check below
            // drops it without losing the rest of the mesh.
            if (i < 0 || i >= count) break;
            tri.push_back({toWorld.TransformPoint(mesh.vertices[static_cast<size_t>(i)]).xy(),
                           mesh.uv[static_cast<size_t>(i)]});
        }
        if (tri.size() != 3) continue;
        float uMin = 0, uMax = 0;
        UvRange(tri, 0, uMin, uMax);
        // A triangle with u from 0.3 to 2.0 visits columns 0 and 1; the strict comparison skips
        // column 2, which it only touches. Taking the floor makes negative coordinates work too:
        // -0.4 starts in column -1.
        for (float col = std::floor(uMin); col < uMax; col += 1) {
            std::vector<Corner> strip = Band(tri, 0, col);
            if (strip.size() < 3) continue;
            float vMin = 0, vMax = 0;
            // The range is taken from the strip, not the whole triangle, so rows that this column
            // does not reach are not tried.
            UvRange(strip, 1, vMin, vMax);
            for (float row = std::floor(vMin); row < vMax; row += 1) {
                std::vector<Corner> cell = Band(strip, 1, row);
                if (cell.size() < 3) continue;
                Piece piece;
                piece.xMin = piece.xMax = cell[0].world.x;
                piece.yMin = piece.yMax = cell[0].world.y;
                for (const Corner& c : cell) {
                    // Subtracting the column and row leaves the place within the tile: v = 2.25 in
                    // row 2 becomes 0.25, then 0.75 after the flip. The clamp absorbs rounding
                    // from the interpolated cuts.
                    const qe::Vector2 uv{std::clamp(c.uv.x - col, 0.0f, 1.0f),
                                         std::clamp(1.0f - (c.uv.y - row), 0.0f, 1.0f)};
                    piece.vertices.push_back({c.world, tint, uv});
                    piece.xMin = std::min(piece.xMin, c.world.x);
                    piece.xMax = std::max(piece.xMax, c.world.x);
                    piece.yMin = std::min(piece.yMin, c.world.y);
                    piece.yMax = std::max(piece.yMax, c.world.y);
                }
                // Clipping a triangle leaves a convex polygon, so a fan from corner 0 covers it:
                // five corners give 0 1 2, 0 2 3 and 0 3 4. These indices count from the piece's
                // own first vertex.
                for (int k = 1; k + 1 < static_cast<int>(cell.size()); ++k)
                    piece.indices.insert(piece.indices.end(), {0, k, k + 1});
                out.push_back(std::move(piece));
            }
        }
    }
    return out;
}

std::vector<int> TiledMeshRenderer::SpreadTriangles(const std::vector<int>& indices) {
    std::vector<int> out;
    out.reserve(indices.size());
    const size_t triangles = indices.size() / 3;
    // Six triangles numbered 0 to 5 come out as 0 2 4 1 3 5, each with its three indices in their
    // old order. Indices left over after the last whole triangle are dropped.
    for (size_t parity : {0u, 1u})
        for (size_t t = parity; t < triangles; t += 2)
            out.insert(out.end(), indices.begin() + static_cast<std::ptrdiff_t>(3 * t),
                       indices.begin() + static_cast<std::ptrdiff_t>(3 * t + 3));
    return out;
}

void TiledMeshRenderer::Draw(const qe::RenderContext& context) {
    auto* filter = gameObject->GetComponent<qe::MeshFilter>();
    if (!filter || !filter->mesh || !material) return;
    const qe::Mesh& mesh = *filter->mesh;
    const auto& texture = material->mainTexture;
    // Without a usable texture or matching coordinates there is nothing to tile, so the base class
    // draws the mesh.
    if (!texture || texture->image().Empty() || mesh.uv.size() != mesh.vertices.size()) {
        MeshRenderer::Draw(context);
        return;
    }
    const qe::Transform& t = transform();
    // World positions and the tint are baked into the pieces, so a move, a rescale or a new colour
    // needs a fresh cut. The versions catch a mesh or texture edited in place, where the pointer
    // or id stays the same.
    if (&mesh != cutMesh || mesh.Version() != cutVersion || t.Position() != cutPosition ||
        t.LossyScale() != cutScale || material->color != cutTint || texture->Id() != cutTexture ||
        texture->Version() != cutTextureVersion) {
        pieces = CutIntoTiles(mesh, t, material->color);
        // Texel centres only, so neighbouring tiles never pick up the next row or column.
        const float iu = 0.5f / static_cast<float>(texture->width());
        const float iv = 0.5f / static_cast<float>(texture->height());
        // For a texture 4 texels wide, iu is 0.125, so 0 to 1 is squeezed into 0.125 to 0.875.
        // This runs only on freshly cut pieces, since a second pass would shrink the range again.
        for (Piece& p : pieces)
            for (auto& v : p.vertices)
                v.uv = {iu + v.uv.x * (1 - 2 * iu), iv + v.uv.y * (1 - 2 * iv)};
        cutMesh = &mesh;
        cutVersion = mesh.Version();
        cutPosition = t.Position();
        cutScale = t.LossyScale();
        cutTint = material->color;
        cutTexture = texture->Id();
        cutTextureVersion = texture->Version();
    }

    // The flat fill first: big untextured triangles are drawn safely.
    std::vector<qe::RenderContext::Vertex> flat(mesh.vertices.size());
    const qe::Color base{baseColor.r * material->color.r, baseColor.g * material->color.g,
                         baseColor.b * material->color.b, baseColor.a * material->color.a};
    // The fill reuses the mesh's own index list, so the vertices must keep the mesh's order and
    // number.
    for (size_t i = 0; i < mesh.vertices.size(); ++i)
        flat[i] = {t.TransformPoint(mesh.vertices[i]).xy(), base, {}};
    context.DrawTriangles(flat, mesh.triangles, nullptr);

    // Then the tiles on the screen, in one call.
    const float ppu = context.PixelsPerUnit();
    const qe::Vector3 eye =
        context.camera ? context.camera->gameObject->transform().Position() : qe::Vector3{};
    // Half the view in world units plus a small margin: 1280 pixels at 100 pixels per unit give
    // 6.4 + 0.1 = 6.5.
    const float halfW = static_cast<float>(context.width) * 0.5f / ppu + 0.1f;
    const float halfH = static_cast<float>(context.height) * 0.5f / ppu + 0.1f;
    std::vector<qe::RenderContext::Vertex> vertices;
    std::vector<int> indices;
    for (const Piece& p : pieces) {
        // A piece is skipped only when it lies wholly beyond one side of the view; one that
        // straddles the border is drawn whole.
        if (p.xMax < eye.x - halfW || p.xMin > eye.x + halfW || p.yMax < eye.y - halfH ||
            p.yMin > eye.y + halfH)
            continue;
        // Indices are shifted past the vertices already gathered: after 8 of them, a piece's 0 1 2
        // becomes 8 9 10.
        const int first = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), p.vertices.begin(), p.vertices.end());
        for (int i : p.indices)
            indices.push_back(first + i);
    }
    context.DrawTriangles(vertices, SpreadTriangles(indices), texture);
}

}  // namespace qarvel
