#pragma once
// The water standing in a basin of the ground, its surface rocking gently: slow waves run along it
// and a light sheen follows the crests. Drawn anew each frame from the outline and the game time
// alone, so it holds still while the game is paused and keeps nothing from frame to frame.
#include <cstdint>
#include <vector>

#include "Engine/Core/MathTypes.h"
#include "Engine/Render/Renderer.h"

namespace qarvel {

class BasinWaterRenderer : public qe::Renderer {
public:
    // The basin under the water line, as BasinWaterOutline gives it: from where the ground dips under
    // the level, along the ground, to where it comes back up (in the object's coordinates).
    std::vector<qe::Vector2> outline;
    qe::Color surface{0.16f, 0.71f, 0.96f, 0.82f};
    qe::Color deep{0.01f, 0.47f, 0.74f, 0.92f};
    qe::Color sheen{0.70f, 0.90f, 0.99f, 0.95f};
    float sheenDepth = 0.05f;  // world units under the surface
    // Two wave trains running opposite ways; the surface is still where it meets the banks.
    float waveHeight = 0.035f;
    float waveLength = 1.7f, wavePeriod = 3.2f;
    float rippleLength = 0.7f, ripplePeriod = 2.1f;
    float bankCalm = 0.35f;  // world units from each bank over which the waves die away
    float step = 0.08f;      // world units between the points of the surface

    void Draw(const qe::RenderContext& context) override;
    bool MovesWithGameTime() const override { return outline.size() >= 3; }
    bool AppendStamp(std::vector<std::uint64_t>& stamp) const override;

    // Height of the surface above the water line at x, at game time t.
    float SurfaceOffset(float x, double t) const;
    // The ground under the water at x (the outline's lowest point there).
    float BottomAt(float x) const;
};

}  // namespace qarvel
