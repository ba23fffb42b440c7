#pragma once
// A 2D physics body on a scene object; colliders on the object or below it attach to it.
#include "Engine/Core/Component.h"
#include "Engine/Core/MathTypes.h"

class b2Body;

namespace qe {

enum class BodyType { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
public:
    Rigidbody2D() = default;
    ~Rigidbody2D() override;

    BodyType bodyType() const { return type; }
    void SetBodyType(BodyType t);

    float mass() const { return massValue; }
    void SetMass(float m);
    float gravityScale() const { return gravity; }
    void SetGravityScale(float g);
    float linearDrag() const { return linearDamping; }
    void SetLinearDrag(float d);
    float angularDrag() const { return angularDamping; }
    void SetAngularDrag(float d);
    void SetBullet(bool value);
    void SetSleepingAllowed(bool value);

    Vector2 velocity() const;
    void SetVelocity(Vector2 v);
    float angularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    bool IsSleeping() const;
    void WakeUp();

    b2Body* Body() const { return body; }
    // Brings the body to the transform, and back after a step.
    void SyncToBody();
    void SyncFromBody();

    void OnAttach() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ApplyMass();
    b2Body* body = nullptr;
    BodyType type = BodyType::Dynamic;
    float massValue = 1;
    float gravity = 1;
    float linearDamping = 0;
    float angularDamping = 0.05f;
    Vector3 lastPosition{};
    float lastAngle = 0;
    friend class Collider2D;
};

}  // namespace qe
