/*
 * Brakes the ball from contact notices and decides in FixedUpdate whether to hold it. The two
 * share touched and flattest: OnCollisionStay2D fills them in, and the next FixedUpdate reads and
 * clears them. A hold sets gravity to 0, and Release restores the scale read in Awake.
 */
#include "Assets/Scripts/ScriptsMain/BallRollingResistance.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Engine.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Physics/Collision2D.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/Rigidbody2D.h"

namespace qarvel {

void BallRollingResistance::Awake() {
    body = gameObject->GetComponent<qe::Rigidbody2D>();
    if (body) {
        gravityScale = body->gravityScale();
    }
}

void BallRollingResistance::Release() {
    if (held && body) {
        body->SetGravityScale(gravityScale);
    }
    held = false;
    slowSteps = 0;
}

void BallRollingResistance::FixedUpdate() {
    if (!body) {
        return;
    }
    if (held) {
        // A held ball has exactly zero velocity and a remembered position, so any difference means
        // something else moved it.
        const bool moved = body->velocity() != qe::Vector2{} || transform().Position() != heldAt;
        if (!touched || moved) {
            Release();
        }
    } else {
        // The up component of a unit normal is the cosine of the slope, so 7 degrees asks for at
        // least about 0.9925.
        const bool level = flattest >= std::cos(holdSlopeDegrees * 0.017453292f);
        if (touched && level && body->velocity().Magnitude() < holdSpeed) {
            if (++slowSteps >= stepsToHold) {
                held = true;
                body->SetVelocity({0, 0});
                body->SetAngularVelocity(0);
                body->SetGravityScale(0);
                heldAt = transform().Position();
            }
        } else {
            slowSteps = 0;
        }
    }
    touched = false;
    flattest = -1;
}

void BallRollingResistance::OnCollisionStay2D(const qe::Collision2D& collision) {
    if (!body) {
        return;
    }
    touched = true;
    // The normal points from the ball into the ground; its reverse is the ground's up.
    flattest = std::max(flattest, -collision.normal.y);
    const long long step = engine().physics().StepCount();
    // Further contacts in the same step still update flattest above but brake no more.
    if (step == lastStep || deceleration <= 0) {
        return;
    }
    lastStep = step;
    const qe::Vector2 v = body->velocity();
    const float speed = v.Magnitude();
    const float cut = deceleration * engine().time.fixedDeltaTime;
    // With a step of 0.02 s the cut is 0.008: speed 0.1 keeps 0.92 of itself, while 0.005 drops to
    // 0 instead of reversing.
    const float keep = speed > cut ? (speed - cut) / speed : 0.0f;
    body->SetVelocity(v * keep);
    body->SetAngularVelocity(body->angularVelocity() * keep);
}

}  // namespace qarvel
