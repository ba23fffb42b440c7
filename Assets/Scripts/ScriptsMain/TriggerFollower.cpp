/*
 * Copies the target's x and y while keeping the object's own z, and writes nothing when they
 * already match.
 */
#include "Assets/Scripts/ScriptsMain/TriggerFollower.h"

#include "Engine/Core/SceneObject.h"

namespace qarvel {

void TriggerFollower::Follow() {
    if (!target) {
        return;
    }
    const qe::Vector3 p = target->transform().Position();
    const qe::Vector3 own = transform().Position();
    if (p.x != own.x || p.y != own.y) {
        transform().SetPosition({p.x, p.y, own.z});
    }
}

}  // namespace qarvel
