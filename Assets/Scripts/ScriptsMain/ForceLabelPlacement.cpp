#include "Assets/Scripts/ScriptsMain/ForceLabelPlacement.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace qarvel {

namespace {

constexpr float kStepPixels = 2;
constexpr int kDirections = 24;

qe::Rect RectAround(qe::Vector2 centre, qe::Vector2 size) {
    return {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
}

qe::Rect PulledOnto(qe::Rect r, qe::Vector2 screen) {
    r.x = std::clamp(r.x, 0.0f, std::max(0.0f, screen.x - r.width));
    r.y = std::clamp(r.y, 0.0f, std::max(0.0f, screen.y - r.height));
    return r;
}

qe::Vector2 Turned(qe::Vector2 v, float degrees) {
    const float a = degrees * 0.017453292f;
    const float c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

bool ForceLabelPlacement::Overlaps(const qe::Rect& label, const Arrow& arrow, float gap) {
    // Separating axes of a rectangle and a turned rectangle: the screen's two and the arrow's two.
    const qe::Vector2 d = arrow.direction;
    const qe::Vector2 n{-d.y, d.x};
    const float half = arrow.length * 0.5f + gap;
    const float side = arrow.halfWidth + gap;
    const qe::Vector2 mid = arrow.anchor + d * (arrow.length * 0.5f);
    const qe::Vector2 c = label.Center();
    const qe::Vector2 h{label.width * 0.5f, label.height * 0.5f};
    const qe::Vector2 t = c - mid;
    if (std::abs(t.x) > h.x + half * std::abs(d.x) + side * std::abs(n.x)) return false;
    if (std::abs(t.y) > h.y + half * std::abs(d.y) + side * std::abs(n.y)) return false;
    if (std::abs(t.x * d.x + t.y * d.y) > half + h.x * std::abs(d.x) + h.y * std::abs(d.y)) return false;
    if (std::abs(t.x * n.x + t.y * n.y) > side + h.x * std::abs(n.x) + h.y * std::abs(n.y)) return false;
    return true;
}

qe::Vector2 ForceLabelPlacement::Centre(const Arrow& arrow, qe::Vector2 size, qe::Vector2 screen, float gap) {
    const qe::Vector2 d =
        arrow.direction.Magnitude() > 0 ? arrow.direction / arrow.direction.Magnitude() : qe::Vector2{0, 1};
    Arrow a = arrow;
    a.direction = d;
    // Candidate directions from the press point, best first: the arrow's upper side (a finger or a
    // thumb comes from below), its lower side, then round towards behind the press point.
    qe::Vector2 up{-d.y, d.x};
    // An upright arrow (to rounding) has the label on its left, out of a right thumb's way.
    constexpr float kLevel = 1e-3f;
    if (up.y < -kLevel || (std::abs(up.y) <= kLevel && up.x > 0)) up = up * -1.0f;
    std::vector<qe::Vector2> ways = {up, up * -1.0f};
    const float stepDegrees = 360.0f / kDirections;
    for (int k = 1; k < kDirections / 2; ++k) {
        // From each side towards behind: the side turned away from the arrow step by step.
        const float turn = stepDegrees * static_cast<float>(k);
        const bool upIsLeft = up.x * d.y - up.y * d.x < 0;
        ways.push_back(Turned(up, upIsLeft ? turn : -turn));
        ways.push_back(Turned(up * -1.0f, upIsLeft ? -turn : turn));
    }
    ways.push_back(d * -1.0f);

    // Along each way the first place clear of the arrow (pulled onto the screen near an edge); of
    // those the nearest wins, the upper side counting nearer than the lower and both than behind.
    const float farthest = arrow.length + size.x + size.y + 2 * gap;
    bool found = false;
    float bestScore = 0;
    qe::Vector2 best{};
    for (size_t i = 0; i < ways.size(); ++i) {
        const float weight = i == 0 ? 1.0f : i == 1 ? 1.5f : 3.0f;
        for (float r = 0; r <= farthest; r += kStepPixels) {
            const qe::Rect rect = RectAround(a.anchor + ways[i] * r, size);
            if (Overlaps(rect, a, gap)) continue;
            const qe::Rect kept = PulledOnto(rect, screen);
            if (Overlaps(kept, a, gap)) continue;
            const float score = (kept.Center() - a.anchor).Magnitude() * weight;
            if (!found || score < bestScore) {
                found = true;
                bestScore = score;
                best = kept.Center();
            }
            break;
        }
    }
    if (found) return best;
    // A screen too small for the label beside the arrow: the best side, pulled onto the screen.
    qe::Vector2 c = a.anchor + up * (size.y * 0.5f + a.halfWidth + gap);
    c.x = std::clamp(c.x, size.x * 0.5f, std::max(size.x * 0.5f, screen.x - size.x * 0.5f));
    c.y = std::clamp(c.y, size.y * 0.5f, std::max(size.y * 0.5f, screen.y - size.y * 0.5f));
    return c;
}

}  // namespace qarvel
