#pragma once
// The start-up scene: the game's name over the sky while the start is decided.
namespace qe {
class Scene;
}

namespace qarvel {

void BuildInitializeScene(qe::Scene& scene);

}  // namespace qarvel
