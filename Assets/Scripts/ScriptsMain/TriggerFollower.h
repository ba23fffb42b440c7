#pragma once
// Keeps its object (a trigger on a body of its own) at another object's place before every physics
// step, so it moves with that object without belonging to its body: the ball's checker trigger is too
// large to ride on the ball itself, where it would count in the ball's mass and spin.
#include "Engine/Core/Component.h"

namespace qe {
class SceneObject;
}

namespace qarvel {

class TriggerFollower : public qe::Component {
public:
    qe::SceneObject* target = nullptr;

    void Awake() override { Follow(); }
    void FixedUpdate() override { Follow(); }

private:
    void Follow();
};

}  // namespace qarvel
