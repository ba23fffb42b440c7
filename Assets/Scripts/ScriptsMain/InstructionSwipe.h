#pragma once
// The swipe hint: the first touch hides it (and starts an aim as usual).
#include "Engine/Core/Component.h"

namespace qarvel {

class InstructionSwipe : public qe::Component {
public:
    void Update() override;
};

}  // namespace qarvel
