/*
 * Computes world placement on demand by walking up the parents, with nothing cached, so a change
 * to a parent shows at once in its descendants. The setters run the same steps backwards to get
 * local values.
 */
#include "Engine/Core/Transform.h"

#include <algorithm>

namespace qe {

namespace {
// The conjugate, which equals the inverse only for a unit quaternion.
Quaternion Inverse(Quaternion q) {
    return {-q.x, -q.y, -q.z, q.w};
}
float SafeDiv(float a, float b) {
    return b != 0 ? a / b : 0;
}
}  // namespace

Vector3 Transform::Position() const {
    return parent ? parent->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world) {
    localPosition = parent ? parent->InverseTransformPoint(world) : world;
}

Quaternion Transform::Rotation() const {
    return parent ? parent->Rotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quaternion world) {
    localRotation = parent ? Inverse(parent->Rotation()) * world : world;
}

Vector3 Transform::LossyScale() const {
    return parent ? Vector3::Scale(parent->LossyScale(), localScale) : localScale;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    // Scale, then rotate, then move: unrotated at x 10 with scale 2, local x 1 becomes 12, and the
    // inverse gives (12 - 10) / 2 = 1.
    return Position() + Rotation() * Vector3::Scale(LossyScale(), local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 v = Inverse(Rotation()) * (world - Position());
    Vector3 s = LossyScale();
    return {SafeDiv(v.x, s.x), SafeDiv(v.y, s.y), SafeDiv(v.z, s.z)};
}

void Transform::SetParent(Transform* newParent, bool keepWorld) {
    if (newParent == parent || newParent == this) return;
    // Read before relinking, as both depend on the current parent.
    Vector3 worldPos = Position();
    Quaternion worldRot = Rotation();
    if (parent) {
        auto& c = parent->children;
        c.erase(std::remove(c.begin(), c.end(), this), c.end());
    }
    parent = newParent;
    if (parent) parent->children.push_back(this);
    if (keepWorld) {
        SetPosition(worldPos);
        SetRotation(worldRot);
    }
}

}  // namespace qe
