#pragma once
// A scene of the ground alone: the course builder and the objects it places (tee, stroke area, flag,
// hole checker and a bare ball), so thousands of courses build quickly in tests and tools.
namespace qe {
class Scene;
}

namespace qarvel {

inline constexpr const char* kGroundSceneName = "Ground";

void BuildGroundScene(qe::Scene& scene);

}  // namespace qarvel
