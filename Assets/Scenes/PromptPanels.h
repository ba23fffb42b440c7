#pragma once
// The rate and share prompts and the outbound links behind their buttons, as every scene that offers
// them builds them: the menu, the game scene and the pack-completed scenes.
namespace qe {
class Scene;
class SceneObject;
}  // namespace qe

namespace qarvel {

class ExternalLinks;

// The scene's outbound links, on an object of their own.
ExternalLinks* AddExternalLinks(qe::Scene& scene);

struct PromptPanels {
    qe::SceneObject* share = nullptr;  // hidden until asked for
    qe::SceneObject* rate = nullptr;   // drawn over the share prompt
};
// Both prompts on a canvas of their own above the scene's (drawing order `canvasOrder`).
PromptPanels BuildPromptPanels(qe::Scene& scene, ExternalLinks* links, int canvasOrder);

}  // namespace qarvel
