/*
 * Hides the area, then shows the button named by the first entry of an order kept in
 * GlobalStaticVariables, and drops that entry. Because the order outlives the component, later
 * enables carry on where the last one stopped.
 */
#include "Assets/Scripts/ScriptsHouseAds/HouseAdsContr.h"

#include <utility>

#include "Assets/Scripts/ScriptsGlobal/GlobalStaticVariables.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/SceneObject.h"

namespace qarvel {

void HouseAdsContr::OnEnable() {
    if (buttonHadsOtherObjs) {
        buttonHadsOtherObjs->SetActive(false);
    }
    for (qe::SceneObject* button : buttonHouseAdsObjs) {
        if (button) {
            button->SetActive(false);
        }
    }
    const int count = static_cast<int>(buttonHouseAdsObjs.size());
    if (count == 0) {
        return;
    }
    std::vector<int>& order = GlobalStaticVariables::tmpHouseAdsOrder;
    // An order left from a scene with more buttons would point past these.
    std::erase_if(order, [count](int i) { return i < 0 || i >= count; });
    // The filter can empty the list, for example {3, 4} with three buttons, so the refill comes
    // after it and front() below has an entry to read.
    if (order.empty()) {
        for (int i = 0; i < count; ++i) {
            order.push_back(i);
        }
        if (shuffleList) {
            for (int i = 0; i < count; ++i) {
                // Position i swaps with one from i to count - 1, so each index stays in the order
                // exactly once.
                std::swap(order[static_cast<size_t>(i)],
                          order[static_cast<size_t>(engine().random.Range(i, count))]);
            }
        }
    }
    if (buttonHadsOtherObjs) {
        buttonHadsOtherObjs->SetActive(true);
    }
    if (qe::SceneObject* button = buttonHouseAdsObjs[static_cast<size_t>(order.front())]) {
        button->SetActive(true);
    }
    order.erase(order.begin());
}

}  // namespace qarvel
