#pragma once
// The play button's pulse: it grows to 1.04 and shrinks back to 1, on game time.
#include "Engine/Core/Component.h"

namespace qarvel {

class HadsBtnEffect : public qe::Component {
public:
    bool changeAnim = true;  // true while growing
    float speed1 = 0.12f;    // growth per second
    float speed2 = 0.12f;    // shrink per second

    void Update() override;
    void ChangeScale();
};

}  // namespace qarvel
