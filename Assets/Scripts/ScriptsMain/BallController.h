#pragma once
// The golf ball: takes the shot, counts strokes, decides when the ball is at rest (the aim unlocks)
// and when it is at rest in the hole (the course ends), sends it back to the tee when it leaves the
// playing area, plays the impact and reset sounds and keeps the off-screen marker over it while it
// flies above the screen. What follows the holing (stars, progress, the panel) is the LevelOutcome
// beside it on the same object.
#include <memory>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/MathTypes.h"
#include "Engine/Core/Routine.h"

namespace qe {
class AudioSource;
class Camera;
class CanvasGroup;
class Collider2D;
class Rigidbody2D;
class SceneObject;
class Transform;
struct Collision2D;
}  // namespace qe

namespace qarvel {

class AdsHelper;
class ArrowController;
class GameController;
class GameManager;
class LevelOutcome;

class BallController : public qe::Component {
public:
    // The ball's centre rests this far above the ground line (its radius plus the chain's skin).
    static constexpr float kRestHeightAboveTee = 0.06347f;
    // Rest: the speed rounded to 4 decimals is below this (single precision), so 0.0000 and 0.0001.
    static constexpr float kRestSpeed = 0.0002f;
    static constexpr int kRestDecimals = 4;
    // In the hole: the speed rounded to 5 decimals is below this (single precision), 0.00100 included.
    static constexpr float kHoleSpeed = 0.001f;
    static constexpr int kHoleDecimals = 5;
    static constexpr float kImpactVolumePerSpeed = 0.125f;
    static constexpr float kResetVolume = 0.7f;
    static constexpr int kResetPriority = 0;
    static constexpr float kHoledVolume = 0.9f;

    // --- references set by the scene
    ArrowController* arrowController = nullptr;
    GameController* gameController = nullptr;
    GameManager* gameManagerReference = nullptr;
    AdsHelper* adsHelperReference = nullptr;
    // The camera the indicator is placed through; null uses the engine's main camera.
    qe::Camera* mainCamera = nullptr;

    // --- the attempt
    int strokeCounter = 0;
    std::shared_ptr<const qe::AudioClip> ballHit;
    std::shared_ptr<const qe::AudioClip> firstStrokePos;
    qe::SceneObject* pCollider = nullptr;
    qe::SceneObject* golfBallPivotPoint = nullptr;
    qe::SceneObject* showBallPositionObj = nullptr;
    qe::Transform* showBallPositionTransform = nullptr;
    qe::SceneObject* showBallPositionSquareObj = nullptr;
    qe::Transform* showBallPositionSquareTransform = nullptr;
    bool ballInTheHole = true;  // hole detection armed
    bool stay = false;          // impact sound suppressed (the ground's trigger clears it)
    bool ballInTheHoleStopped = false;
    qe::Rigidbody2D* m_rigidbody2DComponent = nullptr;
    qe::AudioSource* m_audioSourceComponent = nullptr;
    // The end of the course once holed, on the same object.
    LevelOutcome* m_levelOutcomeComponent = nullptr;
    qe::Transform* myTransform = nullptr;

    // --- lifecycle and physics notices
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const qe::Collision2D& collision) override;
    void OnCollisionStay2D(const qe::Collision2D& collision) override;
    void OnCollisionExit2D(const qe::Collision2D& collision) override;
    void OnTriggerEnter2D(qe::Collider2D& other) override;
    void OnTriggerStay2D(qe::Collider2D& other) override;

    // A shot: the force as an impulse, and one more stroke.
    void BallShoot(qe::Vector2 getForce);
    // Back to the tee, still and upright, with the stroke count at 0; then the paced-ad check.
    void ResetBall();

    // The ball's speed in world units per second, in single precision.
    float Speed() const;
    // Rounds half to even at `decimals` places (0..15), deciding on the exact binary value, so a tie is
    // only a value that is exactly halfway. Non-finite values and values too large to have a fraction at
    // that scale come back unchanged.
    static double RoundHalfEven(double value, int decimals);
    static bool IsAtRest(float speed);
    static bool IsStoppedInHole(float speed);
    // min(speed x 0.125, 1).
    static float ImpactVolume(float speed);

private:
    qe::Camera* ActiveCamera() const;
    // The ball started touching a collider in this step; the landing sound waits for the step's end.
    bool impactPending = false;
};

}  // namespace qarvel
