#pragma once
// Placement of a scene object: local position, rotation and scale under an optional parent.
#include <vector>

#include "Engine/Core/MathTypes.h"

namespace qe {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject* owner) : gameObject(owner) {}

    SceneObject* gameObject;

    Vector3 localPosition{};
    Quaternion localRotation{};
    Vector3 localScale{1, 1, 1};

    Vector3 Position() const;
    void SetPosition(Vector3 world);
    Quaternion Rotation() const;
    void SetRotation(Quaternion world);
    Vector3 LossyScale() const;

    Transform* Parent() const { return parent; }
    // Keeps the world placement when `keepWorld` is true.
    void SetParent(Transform* newParent, bool keepWorld = true);
    const std::vector<Transform*>& Children() const { return children; }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

private:
    Transform* parent = nullptr;
    std::vector<Transform*> children;
    friend class SceneObject;
};

}  // namespace qe
