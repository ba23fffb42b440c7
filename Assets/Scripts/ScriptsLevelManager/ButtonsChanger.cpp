/*
 * Takes the next index from an order kept in GlobalStaticVariables and shows that alternative over
 * the background, after hiding whatever was shown before. The order is refilled only when it has
 * run out, so it can span several visits to the menu.
 */
#include "Assets/Scripts/ScriptsLevelManager/ButtonsChanger.h"

#include <cstddef>
#include <utility>

#include "Assets/Scripts/ScriptsGlobal/GlobalStaticVariables.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/SceneObject.h"

namespace qarvel {

void ButtonsChanger::ChangeButtonObject() {
    if (buttonsBackgrObjs) buttonsBackgrObjs->SetActive(false);
    // Leaves the order untouched; past this point a refill adds at least one entry, which front()
    // needs.
    if (buttonsChangerObjs.empty()) return;
    for (qe::SceneObject* o : buttonsChangerObjs) {
        if (o) o->SetActive(false);
    }

    std::vector<int>& order = GlobalStaticVariables::tmpButtonsChangerOrder;
    const int n = static_cast<int>(buttonsChangerObjs.size());
    if (order.empty()) {
        for (int i = 0; i < n; ++i)
            order.push_back(i);
        if (shuffleList) {
            for (int j = 0; j < n; ++j) {
                const int r = engine().random.Range(j, n);  // j..n-1
                std::swap(order[static_cast<size_t>(j)], order[static_cast<size_t>(r)]);
            }
        }
    }

    if (buttonsBackgrObjs) buttonsBackgrObjs->SetActive(true);
    const int next = order.front();
    // Removed before the range check, so an index that does not fit here is used up and cannot
    // block later calls.
    order.erase(order.begin());
    // An order left from a scene with more alternatives may name one this scene lacks.
    if (next >= 0 && next < n) {
        if (qe::SceneObject* o = buttonsChangerObjs[static_cast<size_t>(next)]) o->SetActive(true);
    }
}

}  // namespace qarvel
