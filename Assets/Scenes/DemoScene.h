#pragma once
namespace qe {
class Scene;
}

namespace qarvel {

// A ground polygon and a ball that falls onto it and rests: the engine's own smoke test.
void BuildDemoScene(qe::Scene& scene);

}  // namespace qarvel
