#pragma once
// A decorative sprite of the night sky that rises slowly and starts over from where it began once it
// is two units up.
#include "Engine/Core/Component.h"
#include "Engine/Core/MathTypes.h"

namespace qarvel {

class StarEffect : public qe::Component {
public:
    static constexpr float kRise = 2.0f;  // world units above the start before it starts over

    float speed = 0.1f;  // world units a game second (scene value)
    qe::Vector3 firstObjPos{};

    void Start() override;
    void Update() override;
};

}  // namespace qarvel
