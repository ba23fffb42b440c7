/*
 * Builds a scene from one ground object, which carries the collider, the mesh filter and the
 * course controller, and five helper objects handed to that controller.
 */
#include "Driver/CoursePlay/GroundScene.h"

#include "Assets/Scripts/ScriptsMain/PlatformController.h"
#include "Engine/Core/Scene.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Render/MeshRenderer.h"

namespace qarvel {

void BuildGroundScene(qe::Scene& scene) {
    qe::SceneObject* ground = scene.CreateObject("Ground");
    ground->AddComponent<qe::EdgeCollider2D>();
    ground->AddComponent<qe::MeshFilter>();
    auto* platform = ground->AddComponent<PlatformController>();
    platform->golfBallPivotPoint = scene.CreateObject("Tee");
    platform->strokeArea = scene.CreateObject("StrokeArea");
    platform->flagYellow = scene.CreateObject("Flag");
    platform->ballInTheHoleChecker = scene.CreateObject("HoleChecker");
    platform->golfBall = scene.CreateObject("Ball");
    // This ball has a rigid body but no BallController or other script.
    platform->golfBall->AddComponent<qe::Rigidbody2D>();
}

}  // namespace qarvel
