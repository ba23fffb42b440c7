#pragma once
namespace qe {
class Scene;
}

namespace qarvel {

// The interface on its own: a panel with captions in several scripts, a volume slider, icon buttons
// with a star counter and a caption button that sizes itself to its text. For looking at the house
// style on any screen shape and for trying the controls by hand.
void BuildUIDemoScene(qe::Scene& scene);

}  // namespace qarvel
