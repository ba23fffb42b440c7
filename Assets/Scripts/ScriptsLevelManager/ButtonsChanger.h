#pragma once
// A place in the menu that shows one of several alternative buttons at a time, the next one each
// time it is asked; every one is shown once before the order starts again (shuffled afresh when
// asked for). The order lasts for the whole run, so leaving the menu does not start it over.
#include <vector>

#include "Engine/Core/Component.h"

namespace qe {
class SceneObject;
}

namespace qarvel {

class ButtonsChanger : public qe::Component {
public:
    // The alternatives; an empty entry uses up its turn and shows nothing.
    std::vector<qe::SceneObject*> buttonsChangerObjs;
    // Shown behind the alternative.
    qe::SceneObject* buttonsBackgrObjs = nullptr;
    bool shuffleList = false;

    void ChangeButtonObject();
};

}  // namespace qarvel
