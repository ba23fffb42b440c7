#pragma once
// The bird of its course: flies right across the screen once and switches itself off past the
// right-hand border box, until the scene loads again.
#include "Engine/Core/Component.h"

namespace qe {
class SceneObject;
}

namespace qarvel {

class BirdMoveRight : public qe::Component {
public:
    float speed = 1.5f;  // world units a game second (scene value)
    qe::SceneObject* borderColliderRightObject = nullptr;

    void Update() override;
};

}  // namespace qarvel
