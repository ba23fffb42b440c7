/*
 * Moves its object along its own up axis each frame, with the position stored in Start as the
 * point to return to.
 */
#include "Assets/Scripts/ScriptsMain/StarEffect.h"

#include "Engine/Core/Engine.h"
#include "Engine/Core/Transform.h"

namespace qarvel {

void StarEffect::Start() {
    firstObjPos = transform().Position();
}

void StarEffect::Update() {
    qe::Transform& t = transform();
    // Only height counts: the sideways drift of a tilted object never triggers the return.
    if (t.Position().y > firstObjPos.y + kRise) t.SetPosition(firstObjPos);
    const qe::Vector3 up = t.Rotation() * qe::Vector3{0, 1, 0};
    const float step = speed * engine().time.deltaTime;
    const qe::Vector3 p = t.Position();
    t.SetPosition({p.x + up.x * step, p.y + up.y * step, p.z + up.z * step});
}

}  // namespace qarvel
