#pragma once
// Fades and gates a whole branch of the interface. Groups nest: alphas multiply, and an element takes
// presses only while every group above it is interactable and blocks raycasts. A group that does not
// block raycasts lets presses through to whatever lies under its elements.
#include "Engine/Core/Component.h"

namespace qe {

class SceneObject;

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    // Starts afresh: the groups above this one no longer apply to its branch.
    bool ignoreParentGroups = false;
};

// What the groups above a point of the tree add up to.
struct GroupEffect {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// `outer` with one more (enabled) group inside it.
GroupEffect Combine(const GroupEffect& outer, const CanvasGroup& group);
// The enabled groups on this object and all its ancestors.
GroupEffect GroupEffectAt(const SceneObject* object);

}  // namespace qe
