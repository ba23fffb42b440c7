/*
 * Folds the enabled groups from the root down to an object into one alpha and two gates.
 */
#include "Engine/UI/CanvasGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Engine/Core/SceneObject.h"

namespace qe {

GroupEffect Combine(const GroupEffect& outer, const CanvasGroup& group) {
    GroupEffect base = group.ignoreParentGroups ? GroupEffect{} : outer;
    // An alpha that is not finite counts as 0, which hides the branch.
    const float a = std::isfinite(group.alpha) ? std::clamp(group.alpha, 0.0f, 1.0f) : 0.0f;
    return {base.alpha * a, base.interactable && group.interactable,
            base.blocksRaycasts && group.blocksRaycasts};
}

GroupEffect GroupEffectAt(const SceneObject* object) {
    std::vector<const SceneObject*> path;
    for (const SceneObject* o = object; o; o = o->Parent())
        path.push_back(o);
    GroupEffect effect;
    // The path runs from leaf to root, so it is walked backwards: ignoreParentGroups must discard
    // only the groups further out.
    for (auto it = path.rbegin(); it != path.rend(); ++it)
        if (auto* g = (*it)->GetComponent<CanvasGroup>(); g && g->Enabled()) effect = Combine(effect, *g);
    return effect;
}

}  // namespace qe
