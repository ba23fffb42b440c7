#include "Assets/Scripts/ScriptsMain/BallController.h"

#include <algorithm>
#include <cmath>

#include "Assets/Scripts/ScriptsMain/AdsHelper.h"
#include "Assets/Scripts/ScriptsMain/ArrowController.h"
#include "Assets/Scripts/ScriptsMain/GameManager.h"
#include "Assets/Scripts/ScriptsMain/LevelOutcome.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Collision2D.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Render/Camera.h"

namespace qarvel {

namespace {

constexpr const char* kHoleTag = "BallInTheHole";
constexpr const char* kBorderTag = "BorderBoxCollider";

void Show(qe::SceneObject* o, bool on) {
    if (o && o->ActiveSelf() != on) {
        o->SetActive(on);
    }
}

}  // namespace

// --- the rounding the rest and hole checks use ------------------------------------------------

double BallController::RoundHalfEven(double value, int decimals) {
    if (!std::isfinite(value) || decimals < 0 || decimals > 15) {
        return value;
    }
    if (std::signbit(value)) {
        return -RoundHalfEven(-value, decimals);  // ties to even are symmetric
    }
    const double scale = std::pow(10.0, decimals);  // exact for 0..15
    const double p = value * scale;
    if (!std::isfinite(p) || std::fabs(p) >= 4503599627370496.0) {
        return value;  // 2^52: no fraction left
    }
    // p is value x scale rounded; e is what that rounding lost, exactly, so p + e is the true product.
    const double e = std::fma(value, scale, -p);
    const double whole = std::floor(p);
    // p - whole is exact for p >= 0; where it is not exactly one half, it lies further from the half than
    // e can reach, so e only decides a product that landed exactly on a half.
    const double fromHalf = (p - whole) - 0.5;
    // The sign of a sum rounded to nearest is the sign of the exact sum.
    const double side = fromHalf + e;
    double r;
    if (side > 0) {
        r = whole + 1;
    } else if (side < 0) {
        r = whole;
    } else {
        r = std::fmod(whole, 2.0) == 0 ? whole : whole + 1;
    }
    return r / scale;  // the nearest double to the decimal result
}

bool BallController::IsAtRest(float speed) {
    return RoundHalfEven(static_cast<double>(speed), kRestDecimals) < static_cast<double>(kRestSpeed);
}

bool BallController::IsStoppedInHole(float speed) {
    return RoundHalfEven(static_cast<double>(speed), kHoleDecimals) < static_cast<double>(kHoleSpeed);
}

float BallController::ImpactVolume(float speed) {
    return std::min(speed * kImpactVolumePerSpeed, 1.0f);
}

// --- lifecycle ---------------------------------------------------------------------------------

qe::Camera* BallController::ActiveCamera() const {
    return mainCamera ? mainCamera : engine().mainCamera;
}

void BallController::Awake() {
    ballInTheHole = true;
    if (qe::Camera* cam = ActiveCamera()) {
        // A fixed row near the top of the screen: 39/40 of the height, in whole pixels.
        const int row = (engine().screen.height / 40) * 39;
        const float y = cam->ScreenToWorldPoint({0, static_cast<float>(row), 0}).y;
        for (qe::Transform* t : {showBallPositionTransform, showBallPositionSquareTransform}) {
            if (!t) {
                continue;
            }
            qe::Vector3 p = t->Position();
            t->SetPosition({p.x, y, p.z});
        }
    }
    Show(showBallPositionObj, false);
    Show(showBallPositionSquareObj, false);
    stay = false;
    ballInTheHoleStopped = false;
    m_rigidbody2DComponent = gameObject->GetComponent<qe::Rigidbody2D>();
    m_audioSourceComponent = gameObject->GetComponent<qe::AudioSource>();
    m_levelOutcomeComponent = gameObject->GetComponent<LevelOutcome>();
}

void BallController::Start() {
    myTransform = &transform();
}

void BallController::Update() {
    if (engine().input.GetMouseButtonUp(0)) {
        Show(pCollider, false);
    }

    qe::Camera* cam = ActiveCamera();
    if (!cam) {
        return;
    }
    const qe::Vector3 ball = transform().Position();
    if (cam->WorldToViewportPoint(ball).y > 1.0f) {
        const float top = cam->ScreenToWorldPoint({static_cast<float>(engine().screen.width),
                                                   static_cast<float>(engine().screen.height), 0})
                              .y;
        // Sized and placed before it is shown, so what it shows fits that size from its first frame.
        if (showBallPositionTransform) {
            showBallPositionTransform->localScale.x = (ball.y - top) * 0.5f;
            qe::Vector3 p = showBallPositionTransform->Position();
            showBallPositionTransform->SetPosition({ball.x, p.y, p.z});
        }
        Show(showBallPositionObj, true);
        Show(showBallPositionSquareObj, true);
        if (showBallPositionSquareTransform) {
            qe::Vector3 p = showBallPositionSquareTransform->Position();
            showBallPositionSquareTransform->SetPosition({ball.x, p.y, p.z});
        }
    } else {
        Show(showBallPositionObj, false);
        if (showBallPositionTransform) {
            showBallPositionTransform->localScale.x = 0;
        }
        Show(showBallPositionSquareObj, false);
    }
}

// --- the shot and the reset ----------------------------------------------------------------------

float BallController::Speed() const {
    return m_rigidbody2DComponent ? m_rigidbody2DComponent->velocity().Magnitude() : 0.0f;
}

void BallController::BallShoot(qe::Vector2 getForce) {
    if (m_rigidbody2DComponent) {
        m_rigidbody2DComponent->AddForce(getForce, qe::ForceMode2D::Impulse);
    }
    ++strokeCounter;
}

void BallController::ResetBall() {
    if (m_rigidbody2DComponent) {
        m_rigidbody2DComponent->SetVelocity({0, 0});
        m_rigidbody2DComponent->SetAngularVelocity(0);
    }
    if (golfBallPivotPoint) {
        qe::Vector3 tee = golfBallPivotPoint->transform().Position();
        transform().SetPosition({tee.x, tee.y + kRestHeightAboveTee, tee.z});
    }
    transform().SetRotation(qe::Quaternion::Identity());
    strokeCounter = 0;
    if (adsHelperReference) {
        adsHelperReference->ShowCounterAdInterstitialOrRewarded();
    }
}

// --- contacts ------------------------------------------------------------------------------------

void BallController::OnTriggerEnter2D(qe::Collider2D& other) {
    const std::string& tag = other.gameObject->tag;
    if (tag == kHoleTag) {
        Show(pCollider, false);
    }
    if (tag == kBorderTag) {
        if (m_audioSourceComponent) {
            m_audioSourceComponent->volume = kResetVolume;
            m_audioSourceComponent->priority = kResetPriority;
            m_audioSourceComponent->PlayOneShot(firstStrokePos);
        }
        ResetBall();
    }
}

void BallController::OnTriggerStay2D(qe::Collider2D& other) {
    if (!ballInTheHole) {
        return;
    }
    if (!IsStoppedInHole(Speed()) || other.gameObject->tag != kHoleTag) {
        return;
    }
    ballInTheHole = false;
    ballInTheHoleStopped = true;
    if (arrowController) {
        arrowController->lockTouch = true;
        arrowController->SetArrowAlpha(true);
        arrowController->arrowActive = false;
    }
    if (m_audioSourceComponent) {
        m_audioSourceComponent->volume = kHoledVolume;
    }
    if (gameManagerReference) {
        gameManagerReference->HideUIs();
    }
    if (m_levelOutcomeComponent) {
        m_levelOutcomeComponent->CompletionStep();
    }
}

void BallController::OnCollisionStay2D(const qe::Collision2D& /*collision*/) {
    // Every start of contact of a step is told before any contact goes on, the ground's trigger
    // included, so the landing sound is decided here, whatever order the step's starts came in.
    if (impactPending) {
        impactPending = false;
        if (!stay) {
            if (m_audioSourceComponent) {
                m_audioSourceComponent->volume = ImpactVolume(Speed());
                m_audioSourceComponent->PlayOneShot(ballHit);
            }
            stay = true;
        }
    }
    if (IsAtRest(Speed())) {
        if (m_rigidbody2DComponent) {
            m_rigidbody2DComponent->SetVelocity({0, 0});
            m_rigidbody2DComponent->SetAngularVelocity(0);
        }
        if (!ballInTheHoleStopped && arrowController) {
            arrowController->lockTouch = false;
            arrowController->SetArrowAlpha(false);
        }
    }
    if (ballInTheHole) {
        Show(pCollider, true);
    }
}

void BallController::OnCollisionEnter2D(const qe::Collision2D& /*collision*/) {
    // The engine tells of a collider once when the ball starts touching it, however many segments
    // of the ground's edge take part.
    impactPending = true;
}

void BallController::OnCollisionExit2D(const qe::Collision2D& /*collision*/) {
    Show(pCollider, false);
}

}  // namespace qarvel
