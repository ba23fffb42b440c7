#pragma once
// Base of the 2D colliders. A collider belongs to the nearest body on its object or above it; with
// none it is part of the static world at its object's place.
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/MathTypes.h"

class b2Body;
class b2Fixture;
struct b2FixtureDef;

namespace qe {

class Rigidbody2D;

class Collider2D : public Component {
public:
    ~Collider2D() override;

    bool isTrigger = false;
    float friction = 0.4f;
    float bounciness = 0;
    Vector2 offset{};

    void SetTrigger(bool value) {
        isTrigger = value;
        MarkDirty();
    }
    void SetFriction(float value) {
        friction = value;
        MarkDirty();
    }
    void SetBounciness(float value) {
        bounciness = value;
        MarkDirty();
    }

    Rigidbody2D* attachedRigidbody() const { return attached; }
    // Brings the native shape in line with this component (called before each physics step).
    void Sync();
    void MarkDirty() { dirty = true; }
    b2Fixture* Fixture() const { return fixtures.empty() ? nullptr : fixtures.front(); }

    // The body these fixtures hung on is going away with its fixtures.
    void ForgetBody(b2Body* body);

    void OnAttach() override;
    void OnEnable() override { MarkDirty(); }
    void OnDisable() override { MarkDirty(); }

protected:
    // Makes the shapes in the body's frame, at `offsetInBody` and scaled by the object's world scale.
    virtual void CreateShapes(b2Body* target, const b2FixtureDef& base, Vector3 offsetInBody,
                              Vector3 scale) = 0;
    void AddFixture(b2Body* target, const b2FixtureDef& def);

private:
    void DestroyFixtures();
    std::vector<b2Fixture*> fixtures;
    Rigidbody2D* attached = nullptr;
    b2Body* ownStaticBody = nullptr;
    Vector3 lastPosition{};
    Vector3 lastScale{};
    float lastAngle = 0;
    bool dirty = true;
    bool built = false;
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
    void SetRadius(float r) {
        radius = r;
        MarkDirty();
    }

protected:
    void CreateShapes(b2Body* target, const b2FixtureDef& base, Vector3 offsetInBody, Vector3 scale) override;
};

class BoxCollider2D : public Collider2D {
public:
    Vector2 size{1, 1};
    void SetSize(Vector2 s) {
        size = s;
        MarkDirty();
    }

protected:
    void CreateShapes(b2Body* target, const b2FixtureDef& base, Vector3 offsetInBody, Vector3 scale) override;
};

// An open chain of points in the object's local space. Solid from above for an outline given
// clockwise (the game's ground), and from both sides where a second pass is asked for.
class EdgeCollider2D : public Collider2D {
public:
    void SetPoints(const std::vector<Vector2>& p) {
        points = p;
        MarkDirty();
    }
    const std::vector<Vector2>& Points() const { return points; }
    int PointCount() const { return static_cast<int>(points.size()); }

protected:
    void CreateShapes(b2Body* target, const b2FixtureDef& base, Vector3 offsetInBody, Vector3 scale) override;

private:
    std::vector<Vector2> points;
};

}  // namespace qe
