#pragma once
// The menu's panels: settings (volume, the way to the consent question), the age question and the
// consent question. Each is built hidden on a canvas above the menu; the menu opens them.
namespace qe {
class Scene;
class SceneObject;
}  // namespace qe

namespace qarvel {

struct MenuPanels {
    qe::SceneObject* canvas = nullptr;
    qe::SceneObject* settings = nullptr;
    qe::SceneObject* age = nullptr;
    qe::SceneObject* consent = nullptr;
};

MenuPanels BuildMenuPanels(qe::Scene& scene);

}  // namespace qarvel
