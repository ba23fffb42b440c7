#pragma once
// Rolling resistance for the ball, which the physics engine does not give a rolling circle: spin
// damping alone slows a roll ever more gently, so it takes many seconds to come to a dead stop, and a
// ball never rests on a slope at all.
//
// While the ball touches the ground, a constant amount of speed comes off every physics step (spin
// with it, so it keeps rolling true): a roll ends in finite time. And once the ball has been slow for a
// few steps in a row on ground no steeper than holdSlopeDegrees, it is held, as grass holds a ball that
// has died: its velocity is zeroed and its gravity switched off until it moves again (a shot), is moved
// by code (a reset) or loses the ground. A held ball neither creeps nor jitters, and the engine lets
// it fall asleep.
#include "Engine/Core/Component.h"
#include "Engine/Core/MathTypes.h"

namespace qe {
class Rigidbody2D;
struct Collision2D;
}  // namespace qe

namespace qarvel {

class BallRollingResistance : public qe::Component {
public:
    // Speed taken off per second of contact, in world units per second squared.
    float deceleration = 0.4f;
    // A ball slower than this for stepsToHold steps on ground at most holdSlopeDegrees steep is held.
    float holdSpeed = 0.05f;
    int stepsToHold = 3;
    float holdSlopeDegrees = 7;

    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionStay2D(const qe::Collision2D& collision) override;

    bool Held() const { return held; }

private:
    void Release();

    qe::Rigidbody2D* body = nullptr;
    float gravityScale = 1;
    long long lastStep = -1;  // one brake per physics step, however many contacts report it
    bool touched = false;     // a contact went on in the last step
    float flattest = -1;      // the up component of the most level ground touched in the last step
    int slowSteps = 0;
    bool held = false;
    qe::Vector3 heldAt{};
};

}  // namespace qarvel
