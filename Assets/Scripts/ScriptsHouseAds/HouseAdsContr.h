#pragma once
// The house-ads area: each time it shows, it shows exactly one of the game's promotion buttons, in a
// (shuffled) order that repeats no button before all have been shown. The order lasts the whole run.
#include <vector>

#include "Engine/Core/Component.h"

namespace qe {
class SceneObject;
}

namespace qarvel {

class HouseAdsContr : public qe::Component {
public:
    // Shown whenever the area shows a button.
    qe::SceneObject* buttonHadsOtherObjs = nullptr;
    bool shuffleList = true;
    std::vector<qe::SceneObject*> buttonHouseAdsObjs;

    void OnEnable() override;
};

}  // namespace qarvel
