#pragma once
// The Box2D world of one engine, with the contact notices delivered after each step.
#include <map>
#include <memory>
#include <unordered_set>
#include <vector>

#include "Engine/Core/MathTypes.h"

class b2World;

namespace qe {

class Rigidbody2D;
class Collider2D;

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();

    Vector2 gravity() const;
    void SetGravity(Vector2 g);
    int velocityIterations = 8;
    int positionIterations = 3;

    // One fixed step: placements in, Box2D step, placements out, then the notices.
    void Step(float dt);

    b2World& World() { return *world; }
    void Register(Rigidbody2D* body);
    void Unregister(Rigidbody2D* body);
    void Register(Collider2D* collider);
    void Unregister(Collider2D* collider);
    bool IsLive(const Collider2D* collider) const {
        return colliders.count(const_cast<Collider2D*>(collider)) > 0;
    }
    long long StepCount() const { return steps; }

    struct ContactEvent {
        Collider2D* a;
        Collider2D* b;
        bool begin;
    };
    // Filled by Box2D's callbacks during the step (and by fixture removal between steps).
    std::vector<ContactEvent> pendingEvents;

private:
    void Deliver();

    std::unique_ptr<b2World> world;
    std::unique_ptr<class ContactCollector> collector;
    std::vector<Rigidbody2D*> bodies;
    std::unordered_set<Collider2D*> colliders;
    std::vector<Collider2D*> colliderOrder;
    // Box2D contacts now touching, per pair of colliders.
    std::map<std::pair<Collider2D*, Collider2D*>, int>
        pairContacts;  // registration order, for a stable sync order
    long long steps = 0;
};

}  // namespace qe
