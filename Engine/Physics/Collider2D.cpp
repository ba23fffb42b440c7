/*
 * Keeps a collider's Box2D fixtures in step with its scene object. Sync looks for the nearest
 * Rigidbody2D and hangs the fixtures on its body, or on a static body the collider owns when there
 * is none. It rebuilds them when the collider is dirty or its body changes, while a static
 * collider that only moved keeps its shapes. The subclasses turn their own geometry into shapes in
 * CreateShapes and hand them to AddFixture, which records them for later removal.
 */
#include "Engine/Physics/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "Engine/Core/Engine.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/Rigidbody2D.h"

namespace qe {

namespace {
constexpr float kDegToRad = 0.017453292f;

// Starts at the object itself and walks up, so the nearest body wins.
Rigidbody2D* FindBody(SceneObject* o) {
    for (; o; o = o->Parent())
        if (auto* rb = o->GetComponent<Rigidbody2D>()) return rb;
    return nullptr;
}
}  // namespace

Collider2D::~Collider2D() {
    if (!gameObject) return;
    // Must come before the body is destroyed: that frees its fixtures, and the pointers kept here
    // would dangle.
    DestroyFixtures();
    auto& physics = engine().physics();
    if (ownStaticBody) physics.World().DestroyBody(ownStaticBody);
    ownStaticBody = nullptr;
    physics.Unregister(this);
}

void Collider2D::OnAttach() {
    engine().physics().Register(this);
}

// Reads the body of each fixture, so it has to run while those bodies still exist. It only drops
// pointers and destroys nothing in Box2D; the next Sync builds anew.
void Collider2D::ForgetBody(b2Body* body) {
    fixtures.erase(std::remove_if(fixtures.begin(), fixtures.end(),
                                  [body](b2Fixture* f) { return f->GetBody() == body; }),
                   fixtures.end());
    if (attached && attached->Body() == body) attached = nullptr;
    built = false;
    dirty = true;
}

void Collider2D::DestroyFixtures() {
    for (b2Fixture* f : fixtures)
        f->GetBody()->DestroyFixture(f);
    fixtures.clear();
    built = false;
}

void Collider2D::AddFixture(b2Body* target, const b2FixtureDef& def) {
    fixtures.push_back(target->CreateFixture(&def));
}

void Collider2D::Sync() {
    bool want = !destroyed && gameObject->ActiveInHierarchy() && Enabled();
    Rigidbody2D* rb = want ? FindBody(gameObject) : nullptr;
    // Until the rigidbody has its Box2D body the collider counts as static; once it has one, rb
    // differs from attached and the fixtures are rebuilt there.
    if (rb && !rb->Body()) rb = nullptr;
    Vector3 pos = transform().Position();
    Vector3 scale = transform().LossyScale();
    float angle = transform().Rotation().ZAngleDegrees() * kDegToRad;

    if (built && want && !dirty && rb == attached) {
        if (!rb && ownStaticBody) {
            // A static collider moved by code: move its body, keep its shapes.
            if (scale.x != lastScale.x || scale.y != lastScale.y) {
                // Box2D bodies have no scale, so a new scale needs new shapes.
                dirty = true;
            } else if (pos.x != lastPosition.x || pos.y != lastPosition.y || angle != lastAngle) {
                ownStaticBody->SetTransform({pos.x, pos.y}, angle);
                lastPosition = pos;
                lastAngle = angle;
            }
        }
        if (!dirty) return;
    }
    if (built && !want && fixtures.empty()) return;

    DestroyFixtures();
    if (!want) return;
    auto& physics = engine().physics();
    b2Body* target;
    Vector3 offsetInBody;
    if (rb) {
        target = rb->Body();
        // This object's place in the body's frame.
        Vector3 local = rb->transform().InverseTransformPoint(pos);
        // The body's scale is multiplied back in because fixture positions are in unscaled world
        // lengths: a local x of 1.5 under a scale of 2 becomes 3.
        offsetInBody = Vector3::Scale(local, rb->transform().LossyScale());
        if (ownStaticBody) {
            physics.World().DestroyBody(ownStaticBody);
            ownStaticBody = nullptr;
        }
    } else {
        if (!ownStaticBody) {
            b2BodyDef def;
            def.type = b2_staticBody;
            ownStaticBody = physics.World().CreateBody(&def);
        }
        ownStaticBody->SetTransform({pos.x, pos.y}, angle);
        target = ownStaticBody;
        offsetInBody = {};
    }
    b2FixtureDef base;
    base.isSensor = isTrigger;
    base.friction = friction;
    base.restitution = bounciness;
    base.density = isTrigger ? 0.0f : 1.0f;  // a trigger adds no weight or spin to its body
    // Leads from a fixture back to its collider.
    base.userData.pointer = reinterpret_cast<uintptr_t>(this);
    CreateShapes(target, base, offsetInBody + Vector3(offset.x, offset.y, 0), scale);
    attached = rb;
    // Box2D recomputes a body's mass when a fixture with density is added, so this has to follow
    // CreateShapes.
    if (rb) rb->ApplyMass();
    lastPosition = pos;
    lastScale = scale;
    lastAngle = angle;
    dirty = false;
    built = true;
}

void CircleCollider2D::CreateShapes(b2Body* target, const b2FixtureDef& base, Vector3 o, Vector3 scale) {
    b2CircleShape shape;
    shape.m_p.Set(o.x, o.y);
    // A circle cannot become an ellipse, so the larger scale counts: radius 0.5 under scale (2,
    // -3) gives 1.5.
    shape.m_radius = radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
    b2FixtureDef def = base;
    def.shape = &shape;
    AddFixture(target, def);
}

void BoxCollider2D::CreateShapes(b2Body* target, const b2FixtureDef& base, Vector3 o, Vector3 scale) {
    b2PolygonShape shape;
    // SetAsBox takes half sizes: width 2 at scale -1.5 gives 1.5. The minimum keeps a box of zero
    // size from becoming a degenerate polygon.
    float hx = std::max(0.005f, std::fabs(size.x * scale.x) * 0.5f);
    float hy = std::max(0.005f, std::fabs(size.y * scale.y) * 0.5f);
    shape.SetAsBox(hx, hy, {o.x, o.y}, 0);
    b2FixtureDef def = base;
    def.shape = &shape;
    AddFixture(target, def);
}

void EdgeCollider2D::CreateShapes(b2Body* target, const b2FixtureDef& base, Vector3 o, Vector3 scale) {
    // Drop consecutive duplicates, which Box2D's chain refuses.
    std::vector<b2Vec2> v;
    for (const Vector2& p : points) {
        b2Vec2 q(p.x * scale.x + o.x, p.y * scale.y + o.y);
        // Measured from the last point kept, not the last one read, so a run of tiny steps
        // collapses until it has moved far enough.
        if (!v.empty() && b2DistanceSquared(v.back(), q) <= b2_linearSlop * b2_linearSlop) continue;
        v.push_back(q);
    }
    // No edge is left, so the collider has no fixture.
    if (v.size() < 2) return;
    // Box2D's chains collide on the right of each edge's direction. The game's outlines run clockwise
    // with the ground inside, so the points go in reversed: the solid side then faces the sky.
    std::reverse(v.begin(), v.end());
    b2ChainShape chain;
    // The neighbours beyond both ends continue the end edges straight on, which keeps the ends
    // from acting as corners. With a front of (0, 0) followed by (1, 0), prev is (-1, 0).
    b2Vec2 prev = v.front() + (v.front() - v[1]);
    b2Vec2 next = v.back() + (v.back() - v[v.size() - 2]);
    chain.CreateChain(v.data(), static_cast<int>(v.size()), prev, next);
    b2FixtureDef def = base;
    def.shape = &chain;
    AddFixture(target, def);
}

}  // namespace qe
