#pragma once
// The first scene of the application: the carousel of the maker's other games, then the start-up
// scene. It also makes the run's connectivity checker and its overlay, which outlive it.
namespace qe {
class Scene;
class SceneObject;
}  // namespace qe

namespace qarvel {

void BuildHouseAdsScene(qe::Scene& scene);
// The connectivity checker and its overlay (one a run; a later copy removes itself).
qe::SceneObject* AddInternetChecker(qe::Scene& scene);

}  // namespace qarvel
