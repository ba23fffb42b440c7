/*
 * Places a fixed number of sprite copies by hashing the seed with each copy's index, moves them by
 * the time passed, and wraps them into a box around the object. Layout keeps no state, so a given
 * time and origin give the same positions on any call. Draw asks it for the copies and cuts each
 * one at the skyline of the hiddenBehind line, which is cached between frames. AppendStamp gathers
 * the settings the picture depends on.
 */
#include "Engine/Render/DriftingSprites.h"

#include <cmath>

#include "Engine/Core/Engine.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Physics/Collider2D.h"

namespace qe {

namespace {

// A value in [0, 1) from the seed, the copy and what it is for: the same every run.
float Hash(std::uint32_t seed, std::uint32_t copy, std::uint32_t what) {
    std::uint32_t h = seed * 0x9E3779B9u ^ (copy + 0x7F4A7C15u) * 0x85EBCA6Bu ^ what * 0xC2B2AE35u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    // The top 24 bits fit a float exactly, so the quotient never rounds up to 1.
    return static_cast<float>(h >> 8) / 16777216.0f;
}

// x wrapped into [0, span).
double Wrap(double x, double span) {
    // fmod keeps the sign of x: Wrap(-13, 14) gets -13 and returns 1.
    const double w = std::fmod(x, span);
    return w < 0 ? w + span : w;
}

constexpr double kTwoPi = 6.283185307179586;
constexpr float kSkylineBin = 0.05f;

}  // namespace

std::vector<DriftingSprites::Copy> DriftingSprites::Layout(Vector3 origin, double t) const {
    std::vector<Copy> out;
    // Written as !(x > 0) so that NaN is turned away along with zero and negative sizes.
    if (count <= 0 || !(area.x > 0) || !(area.y > 0)) return out;
    out.reserve(static_cast<size_t>(count));
    const double left = origin.x - area.x * 0.5, bottom = origin.y - area.y * 0.5;
    for (int i = 0; i < count; ++i) {
        const auto n = static_cast<std::uint32_t>(i);
        // The last argument, 1 to 5, gives each property of a copy its own hash, so speed, place,
        // sway and size do not follow one another.
        const double speed = 1.0 - speedSpread * Hash(seed, n, 3);
        double x = Wrap(Hash(seed, n, 1) * area.x + velocity.x * speed * t, area.x);
        const double y = Wrap(Hash(seed, n, 2) * area.y + velocity.y * speed * t, area.y);
        // Added after the wrap, so a copy may sway past the box edge by up to swayAmplitude
        // instead of jumping to the other side.
        if (swayAmplitude != 0 && swayPeriod > 0)
            x += swayAmplitude * std::sin(kTwoPi * (t / swayPeriod + Hash(seed, n, 4)));
        out.push_back({{static_cast<float>(left + x), static_cast<float>(bottom + y)},
                       1.0f - sizeSpread * Hash(seed, n, 5)});
    }
    return out;
}

bool DriftingSprites::AppendStamp(std::vector<std::uint64_t>& stamp) const {
    StampTransform(stamp);
    Stamp(stamp, sprite.get());
    if (sprite) Stamp(stamp, sprite->texture);
    Stamp(stamp, color);
    // Count fills the upper 32 bits and seed the lower, so neither can mask a change in the other.
    stamp.push_back(static_cast<std::uint64_t>(count) << 32 | seed);
    for (float f : {area.x, area.y, velocity.x, velocity.y, speedSpread, sizeSpread, swayAmplitude,
                    swayPeriod, hiddenLift})
        Stamp(stamp, f);
    Stamp(stamp, hiddenBehind);
    if (hiddenBehind) {
        for (const Vector2& p : hiddenBehind->Points()) {
            Stamp(stamp, p.x);
            Stamp(stamp, p.y);
        }
    }
    return true;
}

void DriftingSprites::Draw(const RenderContext& ctx) {
    // Also guarantees that sprite and its texture are set, which the code below relies on.
    if (!MovesWithGameTime()) return;
    const Vector3 origin = transform().Position();
    if (hiddenBehind) {
        // The line's top over the box, remade only when the line or the box moves.
        const Transform& lt = hiddenBehind->gameObject->transform();
        std::vector<Vector2> line;
        line.reserve(hiddenBehind->Points().size());
        for (const Vector2& p : hiddenBehind->Points())
            line.push_back(lt.TransformPoint({p.x, p.y, 0}).xy());
        const float x0 = origin.x - area.x * 0.5f - 1, x1 = origin.x + area.x * 0.5f + 1;
        if (line != skylineFrom || x0 != skylineX0 || x1 != skylineX1) {
            skyline = Skyline(line, x0, x1, kSkylineBin);
            // The move empties line, so the skyline has to be built first.
            skylineFrom = std::move(line);
            skylineX0 = x0;
            skylineX1 = x1;
        }
    }
    const Vector3 scale = transform().LossyScale();
    const float w = sprite->WorldWidth() * scale.x, h = sprite->WorldHeight() * scale.y;
    for (const Copy& c : Layout(origin, MotionTime(engine().time.time))) {
        const Vector2 size{w * c.scale, h * c.scale};
        float cut = Skyline::kNone;
        if (hiddenBehind) {
            cut = skyline.Top(c.center.x - size.x * 0.5f, c.center.x + size.x * 0.5f);
            // kNone marks that there is nothing to cut at, and must reach the draw call unraised.
            if (cut != Skyline::kNone) cut += hiddenLift;
        }
        ctx.DrawUprightAbove(c.center, size, sprite->texture, color, cut);
    }
}

}  // namespace qe
