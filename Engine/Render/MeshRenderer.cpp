/*
 * Draws a mesh in world space, coloured by its material and, when it has usable texture
 * coordinates, by a texture in which the repeats are already laid out. Draw rebuilds that baked
 * texture only when the mesh, the source texture or the version of either changes, then maps each
 * vertex's uv into it. AppendStamp reports the same inputs along with the transform and the
 * material's colour.
 */
#include "Engine/Render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/SceneObject.h"
#include "Engine/Render/Texture.h"

namespace qe {

namespace {
constexpr int kMaxBake = 4096;
}

void MeshRenderer::Draw(const RenderContext& ctx) {
    auto* filter = gameObject->GetComponent<MeshFilter>();
    if (!filter || !filter->mesh || !material) return;
    const Mesh& mesh = *filter->mesh;
    if (mesh.vertices.empty() || mesh.triangles.empty()) return;
    const auto& tex = material->mainTexture;
    // One uv per vertex is required, since both are read with the same index; otherwise the mesh
    // is drawn in plain colour.
    bool textured = tex && !tex->image().Empty() && mesh.uv.size() == mesh.vertices.size();

    if (textured && (bakedMesh != &mesh || bakedMeshVersion != mesh.Version() ||
                     bakedTextureId != tex->Id() || bakedTextureVersion != tex->Version())) {
        // SDL draws geometry with clamped texture coordinates, so the repeat is laid out once here.
        Vector2 lo = mesh.uv[0], hi = mesh.uv[0];
        for (auto& u : mesh.uv) {
            lo = {std::min(lo.x, u.x), std::min(lo.y, u.y)};
            hi = {std::max(hi.x, u.x), std::max(hi.y, u.y)};
        }
        uvMin = lo;
        // The lower limit keeps the division by uvSpan below finite when all the uvs share one
        // value.
        uvSpan = {std::max(hi.x - lo.x, 1e-4f), std::max(hi.y - lo.y, 1e-4f)};
        const Image& src = tex->image();
        float scale = 1.0f;
        float wantW = uvSpan.x * static_cast<float>(src.width),
              wantH = uvSpan.y * static_cast<float>(src.height);
        // The smaller ratio is used for both axes, so the longer side fits and the proportions
        // hold: 8192 x 1024 becomes 4096 x 512.
        if (wantW > kMaxBake || wantH > kMaxBake) scale = std::min(kMaxBake / wantW, kMaxBake / wantH);
        int bw = std::max(1, static_cast<int>(std::ceil(wantW * scale)));
        int bh = std::max(1, static_cast<int>(std::ceil(wantH * scale)));
        Image out;
        out.Resize(bw, bh);
        for (int y = 0; y < bh; ++y) {
            // Row 0 is the top: the highest v.
            float v = hi.y - (static_cast<float>(y) + 0.5f) / static_cast<float>(bh) * uvSpan.y;
            // The fraction of v picks the place within one repeat, flipped because image rows run
            // downwards: v = 1.25 in a 64-row image gives 0.75 * 64, row 48.
            int sy =
                static_cast<int>(std::floor((1.0f - (v - std::floor(v))) * static_cast<float>(src.height)));
            // A whole-number v gives exactly src.height, one past the last row.
            sy = std::clamp(sy, 0, src.height - 1);
            for (int x = 0; x < bw; ++x) {
                float u = lo.x + (static_cast<float>(x) + 0.5f) / static_cast<float>(bw) * uvSpan.x;
                int sx = static_cast<int>(std::floor((u - std::floor(u)) * static_cast<float>(src.width)));
                sx = std::clamp(sx, 0, src.width - 1);
                const std::uint8_t* s = src.At(sx, sy);
                std::uint8_t* d = out.At(x, y);
                d[0] = s[0];
                d[1] = s[1];
                d[2] = s[2];
                d[3] = s[3];
            }
        }
        // An existing texture object is refilled, so rebakes do not create a new one each time.
        if (baked)
            baked->SetImage(std::move(out));
        else
            baked = Texture::Make(std::move(out));
        bakedMesh = &mesh;
        bakedMeshVersion = mesh.Version();
        bakedTextureId = tex->Id();
        bakedTextureVersion = tex->Version();
    }

    std::vector<RenderContext::Vertex> verts(mesh.vertices.size());
    Transform& t = transform();
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        Vector3 w = t.TransformPoint(mesh.vertices[i]);
        verts[i].world = {w.x, w.y};
        verts[i].color = material->color;
        if (textured) {
            Vector2 u = mesh.uv[i];
            // Rescales the uv from the mesh's range to 0 to 1 over the baked image: with v running
            // from 0 to 4, v = 4 maps to 0, the top row, and v = 0 to 1.
            verts[i].uv = {(u.x - uvMin.x) / uvSpan.x, 1.0f - (u.y - uvMin.y) / uvSpan.y};
        }
    }
    ctx.DrawTriangles(verts, mesh.triangles, textured ? baked : nullptr);
}

bool MeshRenderer::AppendStamp(std::vector<std::uint64_t>& stamp) const {
    auto* filter = gameObject->GetComponent<MeshFilter>();
    StampTransform(stamp);
    Stamp(stamp, filter ? filter->mesh.get() : nullptr);
    // An edit in place leaves the mesh pointer as it was, so the version is needed to show it.
    stamp.push_back(filter && filter->mesh ? filter->mesh->Version() : 0);
    Stamp(stamp, material.get());
    if (material) {
        Stamp(stamp, material->color);
        Stamp(stamp, material->mainTexture);
    }
    return true;
}

}  // namespace qe
