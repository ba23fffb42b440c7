#pragma once
// The game scene: the course of the selected position (or an endless course) with its ground, flag,
// cup, out-of-bounds boxes, scenery, course label, and the ball and aim.
namespace qe {
class Scene;
}

namespace qarvel {

void BuildMainScene(qe::Scene& scene);

}  // namespace qarvel
