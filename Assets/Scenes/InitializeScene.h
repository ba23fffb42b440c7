#pragma once
// The start-up scene: the game's name over the sky while the start is decided.
namespace qe {
class Scene;
}

namespace qarvel {

// The name the start-up scene is registered under.
inline constexpr const char* kInitializeSceneName = "Initialize";

void BuildInitializeScene(qe::Scene& scene);

}  // namespace qarvel
