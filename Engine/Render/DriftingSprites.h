#pragma once
// Many copies of one small picture drifting through a box around the object and wrapping at its
// edges: rain streaks, snowflakes. Where each copy is follows from the seed and the game time alone,
// so the same seed looks the same every run and a paused game (time scale 0) holds still; nothing is
// kept per frame, so memory stays flat however long it runs.
#include <cstdint>
#include <memory>
#include <vector>

#include "Engine/Render/Renderer.h"
#include "Engine/Render/Skyline.h"
#include "Engine/Render/Texture.h"

namespace qe {

class EdgeCollider2D;

class DriftingSprites : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;
    Color color{1, 1, 1, 1};
    int count = 100;
    std::uint32_t seed = 1;
    // The box the copies wrap in, centred on the object, in world units. Make it larger than the
    // view by a copy's size, so a copy wraps out of sight.
    Vector2 area{18, 14};
    Vector2 velocity{0, -10};  // world units per game second
    float speedSpread = 0;     // each copy is slower by up to this share
    float sizeSpread = 0;      // and smaller by up to this share
    // Side-to-side wander of each copy (a snowflake's sway), in world units, over swayPeriod seconds.
    float swayAmplitude = 0;
    float swayPeriod = 4;
    // The line that stands in front (the ground): copies stop at its top edge, raised by hiddenLift
    // for a band drawn along that edge.
    const EdgeCollider2D* hiddenBehind = nullptr;
    float hiddenLift = 0;

    void Draw(const RenderContext& context) override;
    bool MovesWithGameTime() const override { return count > 0 && sprite && sprite->texture; }
    bool AppendStamp(std::vector<std::uint64_t>& stamp) const override;

    struct Copy {
        Vector2 center;  // world
        float scale;
    };
    // Where every copy stands at game time t (the object at `origin`).
    std::vector<Copy> Layout(Vector3 origin, double t) const;

private:
    Skyline skyline;
    std::vector<Vector2> skylineFrom;
    float skylineX0 = 0, skylineX1 = 0;
};

}  // namespace qe
