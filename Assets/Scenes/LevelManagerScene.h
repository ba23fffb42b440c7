#pragma once
// The course menu scene "LevelManager": the pack and endless tabs, the paged course list, the star
// totals, the settings button, the alternative buttons and the menu's panels.
namespace qe {
class Scene;
}

namespace qarvel {

void BuildLevelManagerScene(qe::Scene& scene);

}  // namespace qarvel
