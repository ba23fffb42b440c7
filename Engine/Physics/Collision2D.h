#pragma once
#include "Engine/Core/MathTypes.h"

namespace qe {

class Collider2D;
class SceneObject;

// What a collision notice tells: the other collider and the relative motion.
struct Collision2D {
    Collider2D* collider = nullptr;       // the other collider
    Collider2D* otherCollider = nullptr;  // this side's collider
    SceneObject* gameObject = nullptr;    // the other collider's object
    Vector2 relativeVelocity{};
    Vector2 normal{};  // from this side towards the other, when touching
    int contactCount = 0;
};

}  // namespace qe
