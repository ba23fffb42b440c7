/*
 * Keeps a Box2D body and its object's transform in agreement. OnAttach creates the body from the
 * stored settings; after that SyncToBody pushes in moves made by code before a step, and
 * SyncFromBody writes the simulated pose back after it. lastPosition and lastAngle hold the pose
 * on which both last agreed, which tells a move by code from one by the simulation. Angles are
 * degrees on the engine's side and radians in Box2D.
 */
#include "Engine/Physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "Engine/Core/Engine.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/PhysicsWorld.h"

namespace qe {

namespace {
constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.29578f;

b2BodyType ToBox2D(BodyType t) {
    switch (t) {
        case BodyType::Dynamic:
            return b2_dynamicBody;
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            return b2_staticBody;
    }
    return b2_dynamicBody;
}
}  // namespace

Rigidbody2D::~Rigidbody2D() {
    // Without a body OnAttach has not run, so nothing was registered.
    if (!body) return;
    auto& physics = engine().physics();
    physics.Unregister(this);
    // Colliders attached to this body lose their fixtures with it; they rebuild on the next step.
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        if (auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer)) c->ForgetBody(body);
    // Destroying the body frees its fixtures too, so the walk over them has to come first.
    physics.World().DestroyBody(body);
    body = nullptr;
}

void Rigidbody2D::OnAttach() {
    auto& physics = engine().physics();
    b2BodyDef def;
    def.type = ToBox2D(type);
    Vector3 p = transform().Position();
    def.position.Set(p.x, p.y);
    def.angle = transform().Rotation().ZAngleDegrees() * kDegToRad;
    def.gravityScale = gravity;
    def.linearDamping = linearDamping;
    def.angularDamping = angularDamping;
    def.enabled = gameObject->ActiveInHierarchy();
    body = physics.World().CreateBody(&def);
    // Recording the starting pose keeps the first SyncToBody from taking it for a move.
    lastPosition = p;
    lastAngle = def.angle;
    physics.Register(this);
}

void Rigidbody2D::OnEnable() {
    if (body) body->SetEnabled(true);
}
void Rigidbody2D::OnDisable() {
    if (body) body->SetEnabled(false);
}

void Rigidbody2D::SetBodyType(BodyType t) {
    type = t;
    if (body) body->SetType(ToBox2D(t));
    // Box2D recomputes the mass from the fixtures when the type changes, so the chosen mass is put
    // back.
    ApplyMass();
}
void Rigidbody2D::SetMass(float m) {
    // Zero, negative and NaN masses all become 0.0001, which keeps the mass positive.
    massValue = m > 0 ? m : 0.0001f;
    ApplyMass();
}
void Rigidbody2D::SetGravityScale(float g) {
    gravity = g;
    if (body) body->SetGravityScale(g);
}
void Rigidbody2D::SetLinearDrag(float d) {
    linearDamping = d;
    if (body) body->SetLinearDamping(d);
}
void Rigidbody2D::SetAngularDrag(float d) {
    angularDamping = d;
    if (body) body->SetAngularDamping(d);
}
// Not stored, unlike gravity and damping: a call made before the body exists has no effect.
void Rigidbody2D::SetBullet(bool value) {
    if (body) body->SetBullet(value);
}
void Rigidbody2D::SetSleepingAllowed(bool value) {
    if (body) body->SetSleepingAllowed(value);
}

// Gives the body the chosen mass while keeping the spread of its shapes. Fixtures of mass 2 and
// inertia 0.5 with massValue 6 give k = 3 and inertia 1.5.
void Rigidbody2D::ApplyMass() {
    if (!body || type != BodyType::Dynamic) return;
    // Starts from the fixtures' own mass, not from an earlier override.
    body->ResetMassData();
    b2MassData md;
    body->GetMassData(&md);
    float computed = md.mass > 0 ? md.mass : 1.0f;
    float k = massValue / computed;
    md.mass = massValue;
    md.I *= k;
    // Without inertia Box2D would not turn the body; a mass of 6 gets 0.06 here.
    if (md.I <= 0) md.I = massValue * 0.01f;
    body->SetMassData(&md);
}

Vector2 Rigidbody2D::velocity() const {
    if (!body) return {};
    b2Vec2 v = body->GetLinearVelocity();
    return {v.x, v.y};
}
void Rigidbody2D::SetVelocity(Vector2 v) {
    if (body) body->SetLinearVelocity({v.x, v.y});
}
float Rigidbody2D::angularVelocity() const {
    return body ? body->GetAngularVelocity() * kRadToDeg : 0;
}
void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (body) body->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!body) return;
    // A body moved by code this frame is brought to its new place before the push.
    SyncToBody();
    // An impulse changes the velocity at once, 3 on a mass of 1.5 adding 2; a force acts over the
    // next step. Both wake the body.
    if (mode == ForceMode2D::Impulse)
        body->ApplyLinearImpulseToCenter({force.x, force.y}, true);
    else
        body->ApplyForceToCenter({force.x, force.y}, true);
}

bool Rigidbody2D::IsSleeping() const {
    return body && !body->IsAwake();
}
void Rigidbody2D::WakeUp() {
    if (body) body->SetAwake(true);
}

void Rigidbody2D::SyncToBody() {
    if (!body) return;
    // Until awakeCalled is set, the object being active is enough to keep the body enabled.
    bool want = IsActiveAndEnabled() || (!awakeCalled && gameObject->ActiveInHierarchy());
    if (body->IsEnabled() != want) body->SetEnabled(want);
    Vector3 p = transform().Position();
    float angle = transform().Rotation().ZAngleDegrees() * kDegToRad;
    // Exact comparison works because SyncFromBody stores what the transform returns. Moving the
    // body regardless would wake it each step and keep it from sleeping.
    if (p.x != lastPosition.x || p.y != lastPosition.y || angle != lastAngle) {
        body->SetTransform({p.x, p.y}, angle);
        body->SetAwake(true);
        lastPosition = p;
        lastAngle = angle;
    }
}

void Rigidbody2D::SyncFromBody() {
    if (!body || type == BodyType::Static || !body->IsEnabled()) return;
    b2Vec2 p = body->GetPosition();
    Vector3 cur = transform().Position();
    transform().SetPosition({p.x, p.y, cur.z});
    // Only the turn about z survives; any tilt about x or y is reset.
    transform().SetRotation(Quaternion::Euler(0, 0, body->GetAngle() * kRadToDeg));
    // Read back from the transform, not the body: a quaternion drops full turns, so a body at 400
    // degrees would otherwise look moved by code.
    lastPosition = transform().Position();
    lastAngle = transform().Rotation().ZAngleDegrees() * kDegToRad;
}

}  // namespace qe
