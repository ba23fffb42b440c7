#pragma once
// The ball and the aim of the game scene: the ball with its checker trigger, the contact marker, the
// aiming arrow, the off-screen indicator with its square and the strength label. The game scene's
// builder calls BuildBallAndArrow once, after it has made the tee, the camera and the UI canvas, and
// wires what comes back into its own controllers.
namespace qe {
class Scene;
class SceneObject;
class Camera;
}  // namespace qe

namespace qarvel {

class GameController;
class GameManager;
class AdsHelper;
class AdsPanelsHelper;
class BallController;
class ArrowController;
class LevelOutcome;

// What the game scene gives. Every pointer may be null; what is missing is skipped.
struct BallSceneRefs {
    qe::SceneObject* tee = nullptr;     // golfBallPivotPoint: the ball starts resting on it
    qe::Camera* camera = nullptr;       // the main camera (null: the engine's main camera)
    qe::SceneObject* canvas = nullptr;  // the UI canvas object the strength label goes on
    GameController* gameController = nullptr;
    GameManager* gameManager = nullptr;
    AdsHelper* adsHelper = nullptr;
    AdsPanelsHelper* adsPanelsHelper = nullptr;
};

// What comes back, for the scene's own wiring (PlatformController.golfBall / ballController,
// GameController.ballController / showBallPositionSquare, GameManager's arrow and ball references).
struct BallRefs {
    qe::SceneObject* ball = nullptr;      // "GolfBall"
    qe::SceneObject* ballRing = nullptr;  // "GolfBallRing", its outline (a child)
    BallController* ballController = nullptr;
    LevelOutcome* levelOutcome = nullptr;   // on the ball's object
    qe::SceneObject* envChecker = nullptr;  // "BallEnvChecker", the trigger that follows the ball
    qe::SceneObject* pCollider = nullptr;   // "pCollider"
    qe::SceneObject* arrow = nullptr;       // "ArrowController"
    ArrowController* arrowController = nullptr;
    qe::SceneObject* arrowBody = nullptr;        // "ArrowBody"
    qe::SceneObject* arrowTriangle = nullptr;    // "ArrowTriangle"
    qe::SceneObject* arrowBottomLine = nullptr;  // "ArrowBottomLine"
    qe::SceneObject* arrowNeck = nullptr;        // "ArrowNeck", under the head
    qe::SceneObject* indicator = nullptr;        // "ShowBallPosition"
    qe::SceneObject* indicatorSquare = nullptr;  // "ShowBallPositionSquare" (a MeshRenderer)
    qe::SceneObject* forceLabel = nullptr;       // "ForceText" on the canvas; null without a canvas
};

// The ball's size (its other physical values are settings in MainSceneBall.cpp): with the ground
// chain's 0.01 skin it rests BallController::kRestHeightAboveTee above the line.
namespace BallTuning {
inline constexpr float kRadius = 0.05347f;
}  // namespace BallTuning

BallRefs BuildBallAndArrow(qe::Scene& scene, const BallSceneRefs& refs);

}  // namespace qarvel
