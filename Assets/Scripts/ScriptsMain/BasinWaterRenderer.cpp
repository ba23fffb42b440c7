/*
 * Builds the water as two bands of triangles over the same columns: a body from the surface to the
 * ground and a sheen just under the surface. Draw chooses the columns, takes each top from
 * SurfaceOffset and each bottom from BottomAt, and converts the points to world coordinates. The
 * outline's first point gives the water level, and its first and last points give the left and
 * right banks.
 */
#include "Assets/Scripts/ScriptsMain/BasinWaterRenderer.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Engine.h"
#include "Engine/Core/SceneObject.h"

namespace qarvel {

namespace {

constexpr double kTwoPi = 6.283185307179586;

qe::Color Mix(qe::Color a, qe::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

// The two weights add up to 1, so the offset stays within waveHeight either way.
float BasinWaterRenderer::SurfaceOffset(float x, double t) const {
    if (outline.size() < 3) return 0;
    const float left = outline.front().x, right = outline.back().x;
    const float fromBank = std::min(x - left, right - x);
    // The factor is squared below: halfway through the calm stretch, the waves have a quarter of
    // their height.
    const float calm = bankCalm > 0 ? std::clamp(fromBank / bankCalm, 0.0f, 1.0f) : 1.0f;
    // Phases in double: game time grows without bound, and a float phase would grow coarse.
    const double wave = std::sin(kTwoPi * (x / waveLength - t / wavePeriod));
    const double ripple = std::sin(kTwoPi * (x / rippleLength + t / ripplePeriod) + 1.3);
    return waveHeight * calm * calm * static_cast<float>(0.65 * wave + 0.35 * ripple);
}

float BasinWaterRenderer::BottomAt(float x) const {
    float bottom = outline.empty() ? 0 : outline.front().y;
    bool found = false;
    for (size_t i = 0; i + 1 < outline.size(); ++i) {
        const qe::Vector2 a = outline[i], b = outline[i + 1];
        if (x < std::min(a.x, b.x) || x > std::max(a.x, b.x)) continue;
        // A vertical segment takes its lower end, which also avoids dividing by zero. Where
        // several segments cover x, the lowest result wins.
        const float y = a.x == b.x ? std::min(a.y, b.y) : a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
        bottom = found ? std::min(bottom, y) : y;
        found = true;
    }
    return bottom;
}

// Covers the transform and the fields Draw uses; a new field that changes the picture belongs here
// too. The game time is not part of the stamp.
bool BasinWaterRenderer::AppendStamp(std::vector<std::uint64_t>& stamp) const {
    StampTransform(stamp);
    for (qe::Color c : {surface, deep, sheen})
        Stamp(stamp, c);
    for (float f :
         {sheenDepth, waveHeight, waveLength, wavePeriod, rippleLength, ripplePeriod, bankCalm, step})
        Stamp(stamp, f);
    for (const qe::Vector2& p : outline) {
        Stamp(stamp, p.x);
        Stamp(stamp, p.y);
    }
    return true;
}

void BasinWaterRenderer::Draw(const qe::RenderContext& context) {
    // The first test guarantees at least three points for front() and back(). The second also
    // rejects NaN; a step of 0 would keep the column loop from ending.
    if (!MovesWithGameTime() || !(step > 0)) return;
    const qe::Transform& tr = transform();
    const double t = MotionTime(engine().time.time);
    const float level = outline.front().y;
    float lowest = level;
    for (const qe::Vector2& p : outline)
        lowest = std::min(lowest, p.y);
    // The lower bound keeps the colour division below from dividing by zero.
    const float depth = std::max(level - lowest, 1e-3f);

    // Columns between the surface's points and the outline's own corners, so the bottom of every
    // column follows the ground exactly.
    std::vector<float> xs;
    const float left = outline.front().x, right = outline.back().x;
    for (float x = left; x < right; x += step)
        xs.push_back(x);
    for (const qe::Vector2& p : outline)
        if (p.x > left && p.x < right) xs.push_back(p.x);
    xs.push_back(right);
    std::sort(xs.begin(), xs.end());
    // unique removes only neighbouring equals, so the sort has to come first.
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());

    std::vector<qe::RenderContext::Vertex> body, shine;
    std::vector<int> bodyIdx, shineIdx;
    body.reserve(xs.size() * 2);
    shine.reserve(xs.size() * 2);
    auto world = [&](float x, float y) { return tr.TransformPoint({x, y, 0}).xy(); };
    // Same colour as the sheen with alpha 0, so the band fades out without changing hue.
    qe::Color clear = sheen;
    clear.a = 0;
    for (size_t i = 0; i < xs.size(); ++i) {
        const float x = xs[i];
        const float top = level + SurfaceOffset(x, t);
        // Where a wave trough dips below the ground, the column shrinks to no height instead of
        // turning over.
        const float bottom = std::min(BottomAt(x), top);
        body.push_back({world(x, top), surface, {}});
        body.push_back(
            {world(x, bottom), Mix(surface, deep, std::clamp((level - bottom) / depth, 0.0f, 1.0f)), {}});
        const float sheenBottom = std::max(bottom, top - sheenDepth);
        shine.push_back({world(x, top), sheen, {}});
        shine.push_back({world(x, sheenBottom), clear, {}});
        if (i == 0) continue;
        const int a = static_cast<int>(2 * (i - 1));
        // Each column adds its top point, then its bottom point. For i = 1, a is 0 and the
        // triangles are 0-2-3 and 0-3-1.
        for (auto* idx : {&bodyIdx, &shineIdx})
            idx->insert(idx->end(), {a, a + 2, a + 3, a, a + 3, a + 1});
    }
    context.DrawTriangles(body, bodyIdx, nullptr);
    context.DrawTriangles(shine, shineIdx, nullptr);
}

}  // namespace qarvel
