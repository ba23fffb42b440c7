/*
 * Steps the Box2D world and turns its raw contact callbacks into enter, stay and exit notices on
 * components. The listener only queues begin and end events; once the step is over, Deliver folds
 * them per pair of colliders with the counts in pairContacts and calls the handlers. Bodies and
 * colliders are held as plain pointers, so they have to be unregistered before they die. Since
 * handlers may remove colliders, delivery looks pointers up in `colliders` again between notices.
 */
#include "Engine/Physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "Engine/Core/SceneObject.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Collision2D.h"
#include "Engine/Physics/Rigidbody2D.h"

namespace qe {

// Only records: Box2D locks the world during its step callbacks, so game code that creates or
// destroys bodies cannot run from here.
class ContactCollector : public b2ContactListener {
public:
    explicit ContactCollector(PhysicsWorld& w) : world(w) {}
    void BeginContact(b2Contact* c) override { Add(c, true); }
    void EndContact(b2Contact* c) override { Add(c, false); }

private:
    void Add(b2Contact* c, bool begin) {
        // A fixture's user data carries the address of its collider; contacts with a fixture that
        // has none are dropped.
        auto* a = reinterpret_cast<Collider2D*>(c->GetFixtureA()->GetUserData().pointer);
        auto* b = reinterpret_cast<Collider2D*>(c->GetFixtureB()->GetUserData().pointer);
        if (a && b) world.pendingEvents.push_back({a, b, begin});
    }
    PhysicsWorld& world;
};

PhysicsWorld::PhysicsWorld()
    : world(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))),
      collector(std::make_unique<ContactCollector>(*this)) {
    world->SetContactListener(collector.get());
}

PhysicsWorld::~PhysicsWorld() {
    // The collector is declared after the world and so is destroyed before it; detaching it first
    // leaves the world no dangling listener.
    world->SetContactListener(nullptr);
}

Vector2 PhysicsWorld::gravity() const {
    b2Vec2 g = world->GetGravity();
    return {g.x, g.y};
}
void PhysicsWorld::SetGravity(Vector2 g) {
    world->SetGravity({g.x, g.y});
}

void PhysicsWorld::Register(Rigidbody2D* body) {
    bodies.push_back(body);
}
void PhysicsWorld::Unregister(Rigidbody2D* body) {
    bodies.erase(std::remove(bodies.begin(), bodies.end(), body), bodies.end());
}
void PhysicsWorld::Register(Collider2D* collider) {
    // The set answers whether a collider is still registered; the vector gives a repeatable sync
    // order, which a hash set of addresses would not.
    colliders.insert(collider);
    colliderOrder.push_back(collider);
}
void PhysicsWorld::Unregister(Collider2D* collider) {
    colliders.erase(collider);
    // A later collider may get the same address. A count left at 1 would make its first contact
    // look like a second one and swallow the enter notice.
    for (auto it = pairContacts.begin(); it != pairContacts.end();)
        it = (it->first.first == collider || it->first.second == collider) ? pairContacts.erase(it)
                                                                           : std::next(it);
    colliderOrder.erase(std::remove(colliderOrder.begin(), colliderOrder.end(), collider),
                        colliderOrder.end());
}

void PhysicsWorld::Step(float dt) {
    // Code may have moved objects since the last step, so bodies take over their transforms first,
    // then colliders update their shapes, and only then does Box2D solve.
    for (auto* b : bodies)
        b->SyncToBody();
    for (auto* c : colliderOrder)
        c->Sync();
    world->Step(dt, velocityIterations, positionIterations);
    ++steps;
    // Transforms are written back before the notices, so handlers see the places after the step.
    for (auto* b : bodies)
        b->SyncFromBody();
    Deliver();
}

namespace {

// Filters colliders that are still registered but already marked for destruction, for instance by
// an earlier handler.
bool Notifiable(Collider2D* c) {
    return c && !c->destroyed && c->gameObject && !c->gameObject->markedForDestroy;
}

Collision2D MakeCollision(Collider2D* self, Collider2D* other, b2Contact* contact) {
    Collision2D col;
    col.collider = other;
    col.otherCollider = self;
    col.gameObject = other->gameObject;
    Vector2 va{}, vb{};
    if (auto* rb = self->attachedRigidbody()) va = rb->velocity();
    if (auto* rb = other->attachedRigidbody()) vb = rb->velocity();
    // Velocity of the other as seen from this side, read after the solver ran; a side without a
    // body counts as still. Self moving at (2, 0) against the static world gives (-2, 0).
    col.relativeVelocity = vb - va;
    // Enter and exit pass no contact, so their normal stays zero and their contactCount 0; stay
    // fills both.
    if (contact) {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        col.contactCount = contact->GetManifold()->pointCount;
        // Box2D's normal points from fixture A to fixture B, so it is flipped when this side is B.
        bool selfIsA = reinterpret_cast<Collider2D*>(contact->GetFixtureA()->GetUserData().pointer) == self;
        col.normal = selfIsA ? Vector2{wm.normal.x, wm.normal.y} : Vector2{-wm.normal.x, -wm.normal.y};
    }
    return col;
}

// Each side hears of the other on its own object.
void Notify(Collider2D* self, Collider2D* other, bool trigger, int phase, b2Contact* contact) {
    if (!Notifiable(self) || !Notifiable(other)) return;
    SceneObject* obj = self->gameObject;
    if (!obj->ActiveInHierarchy()) return;
    Collision2D col;
    if (!trigger) col = MakeCollision(self, other, contact);
    // Copy: a handler may add components.
    std::vector<Component*> comps;
    for (auto& c : obj->Components())
        comps.push_back(c.get());
    for (auto* c : comps) {
        // Tested at each component's turn, so one that an earlier handler disabled is skipped.
        if (!c->IsActiveAndEnabled() || !c->awakeCalled) continue;
        if (trigger) {
            if (phase == 0)
                c->OnTriggerEnter2D(*other);
            else if (phase == 1)
                c->OnTriggerStay2D(*other);
            else
                c->OnTriggerExit2D(*other);
        } else {
            if (phase == 0)
                c->OnCollisionEnter2D(col);
            else if (phase == 1)
                c->OnCollisionStay2D(col);
            else
                c->OnCollisionExit2D(col);
        }
    }
}

}  // namespace

void PhysicsWorld::Deliver() {
    // Looks the pointer up without reading through it, so it also works for a collider that has
    // been freed.
    auto live = [this](Collider2D* c) { return colliders.count(c) > 0; };
    // A chain touches through one Box2D contact per segment; game code hears of each pair of
    // colliders once: entered when its first contact begins, left when its last one ends.
    auto key = [](Collider2D* a, Collider2D* b) {
        // Ordered by address, so (a, b) and (b, a) share one count.
        return a < b ? std::make_pair(a, b) : std::make_pair(b, a);
    };
    // Keeps only the events that open or close a pair. A ball rolling over a chain: segment 1
    // begins (0 to 1, enter), segment 2 begins (1 to 2, silent), segment 1 ends (2 to 1, silent),
    // segment 2 ends (1 to 0, exit).
    auto settle = [&](std::vector<ContactEvent>& raw) {
        std::vector<ContactEvent> out;
        for (auto& e : raw) {
            auto k = key(e.a, e.b);
            if (e.begin) {
                // A missing entry starts at 0, and the test sees the count before the increment.
                if (pairContacts[k]++ == 0) out.push_back(e);
            } else if (auto it = pairContacts.find(k); it != pairContacts.end()) {
                if (--it->second == 0) {
                    pairContacts.erase(it);
                    out.push_back(e);
                }
            }
        }
        // Emptied before handlers run, so ends they cause collect afresh for the second settle
        // below.
        raw.clear();
        return out;
    };
    std::vector<ContactEvent> events = settle(pendingEvents);
    // Enter, in the order Box2D began them.
    for (auto& e : events) {
        if (!e.begin || !live(e.a) || !live(e.b)) continue;
        bool trigger = e.a->isTrigger || e.b->isTrigger;
        Notify(e.a, e.b, trigger, 0, nullptr);
        // The first side's handler may have removed either collider.
        if (live(e.a) && live(e.b)) Notify(e.b, e.a, trigger, 0, nullptr);
    }
    // Stay, once per touching pair, sleeping bodies included.
    struct Pair {
        Collider2D* a;
        Collider2D* b;
        bool trigger;
        b2Contact* contact;
    };
    std::vector<Pair> pairs;
    for (b2Contact* c = world->GetContactList(); c; c = c->GetNext()) {
        // The list also holds pairs whose bounding boxes merely overlap.
        if (!c->IsTouching() || !c->IsEnabled()) continue;
        auto* a = reinterpret_cast<Collider2D*>(c->GetFixtureA()->GetUserData().pointer);
        auto* b = reinterpret_cast<Collider2D*>(c->GetFixtureB()->GetUserData().pointer);
        if (!a || !b) continue;
        pairs.push_back({a, b, c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor(), c});
    }
    // Box2D lists the newest contacts first; deliver oldest first for a stable order.
    std::reverse(pairs.begin(), pairs.end());
    std::vector<std::pair<Collider2D*, Collider2D*>> heard;
    for (auto& p : pairs) {
        auto k = key(p.a, p.b);
        // With several contacts per pair, the oldest one alone supplies the normal and
        // contactCount.
        if (std::find(heard.begin(), heard.end(), k) != heard.end()) continue;
        heard.push_back(k);
        if (!live(p.a) || !live(p.b)) continue;
        Notify(p.a, p.b, p.trigger, 1, p.contact);
        if (live(p.a) && live(p.b)) Notify(p.b, p.a, p.trigger, 1, p.contact);
    }
    // Exit, with whatever ended during the step or in the notices above.
    for (auto& e : settle(pendingEvents))
        events.push_back(e);
    // Both colliders must still be registered, so removing one gives neither side an exit. Ends
    // caused by these handlers wait for the next step.
    for (auto& e : events) {
        if (e.begin || !live(e.a) || !live(e.b)) continue;
        bool trigger = e.a->isTrigger || e.b->isTrigger;
        Notify(e.a, e.b, trigger, 2, nullptr);
        if (live(e.a) && live(e.b)) Notify(e.b, e.a, trigger, 2, nullptr);
    }
}

}  // namespace qe
