/*
 * Moves the object along its own right axis every frame and switches it off once its x passes the
 * border object's. Without a border object it keeps flying.
 */
#include "Assets/Scripts/ScriptsMain/BirdMoveRight.h"

#include "Engine/Core/Engine.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"

namespace qarvel {

void BirdMoveRight::Update() {
    qe::Transform& t = transform();
    if (borderColliderRightObject && t.Position().x > borderColliderRightObject->transform().Position().x) {
        gameObject->SetActive(false);
    }
    // A rotated object flies in the direction it faces.
    const qe::Vector3 right = t.Rotation() * qe::Vector3{1, 0, 0};
    const float step = speed * engine().time.deltaTime;
    const qe::Vector3 p = t.Position();
    t.SetPosition({p.x + right.x * step, p.y + right.y * step, p.z + right.z * step});
}

}  // namespace qarvel
