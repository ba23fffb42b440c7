/*
 * Every build ends in vertices2D, the outline from which FinishBuild makes both the collision edge
 * and the mesh, so the two share one shape. GeneratePlatform runs BeginBuild, writes frame points
 * and table rows into vertices2D while moving the marker objects, then calls PlaceBallOnTee and
 * FinishBuild. That order matters: the ball is placed from the tee object, which must have moved
 * first. The trigger callbacks stand apart from building and only set the ball controller's stay
 * flag.
 */
#include "Assets/Scripts/ScriptsMain/PlatformController.h"

#include "Assets/Courses/CourseOutline.h"
#include "Assets/Scripts/ScriptsMain/BallController.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/MeshRenderer.h"

namespace qarvel {

void PlatformController::Awake() {
    testEdge = gameObject->GetComponent<qe::EdgeCollider2D>();
}

void PlatformController::BeginBuild() {
    if (ballInTheHoleChecker) ballInTheHoleChecker->SetActive(true);
    filter = gameObject->GetComponent<qe::MeshFilter>();
    if (filter) {
        filter->mesh = nullptr;
        // An empty mesh stands in until FinishBuild hands over the new one, so the filter no
        // longer holds the old course.
        filter->mesh = std::make_shared<qe::Mesh>();
    }
    if (golfBall) {
        if (auto* body = golfBall->GetComponent<qe::Rigidbody2D>()) {
            // Without this the ball would carry its old speed and spin onto the new tee.
            body->SetVelocity({0, 0});
            body->SetAngularVelocity(0);
        }
    }
}

void PlatformController::PlaceBallOnTee() {
    if (!golfBall || !golfBallPivotPoint) return;
    // The ball does not move with the tee object, so it is put there once the tee has its place.
    qe::Transform& ball = golfBall->transform();
    ball.SetRotation(golfBallPivotPoint->transform().Rotation());
    qe::Vector3 p = golfBallPivotPoint->transform().Position();
    p.y += BallController::kRestHeightAboveTee;
    ball.SetPosition(p);
    ball.SetRotation(qe::Quaternion::Identity());
}

void PlatformController::GeneratePlatform(int platformSelect) {
    if (platformSelect < 0 || platformSelect >= static_cast<int>(platforms.size())) return;
    pos = platformSelect;
    BeginBuild();

    const PlatformEntry& entry = platforms[static_cast<size_t>(pos)];
    const int n = entry.rowCount;
    // Three frame points go on each side of the n table rows: with n = 10 there are 16 points, the
    // table at 3 to 12 and the right frame at 13 to 15.
    platformTemp.assign(static_cast<size_t>(n) + 6, {0, 0, 0});
    for (int i = 0; i < 3; ++i) {
        platformTemp[static_cast<size_t>(i)] = {0, kFrameLeft[i].x, kFrameLeft[i].y};
        platformTemp[static_cast<size_t>(n + 3 + i)] = {0, kFrameRight[i].x, kFrameRight[i].y};
    }

    vertices2D.assign(static_cast<size_t>(n) + 6, {});
    for (int i : {0, 1, 2, n + 3, n + 4, n + 5}) {
        const auto& row = platformTemp[static_cast<size_t>(i)];
        vertices2D[static_cast<size_t>(i)] = {row[1], row[2]};
    }

    for (int r = 0; r < n; ++r) {
        const float code = entry.At(r, 0), x = entry.At(r, 1), y = entry.At(r, 2);
        vertices2D[static_cast<size_t>(r + 3)] = {x, y};
        // Codes only move the markers; the row's point joins the outline whatever its code. If a
        // code occurs twice, the later row wins.
        if (code == kTeeCode) {
            if (strokeArea) strokeArea->transform().SetPosition({x, y, 0});
            if (golfBallPivotPoint) golfBallPivotPoint->transform().SetPosition({x, y, 0});
        }
        if (code == kCupBottomCode && ballInTheHoleChecker)
            ballInTheHoleChecker->transform().SetPosition({x, y, 0});
        if (code == kFlagCode && flagYellow) flagYellow->transform().SetPosition({x, y, kFlagZ});
    }
    PlaceBallOnTee();
    FinishBuild();
}

void PlatformController::FinishBuild() {
    tempArray = vertices2D;
    if (!testEdge) testEdge = gameObject->GetComponent<qe::EdgeCollider2D>();
    if (testEdge) testEdge->SetPoints(vertices2D);

    tr = std::make_unique<Triangulator>(vertices2D);
    std::vector<int> triangles = tr->Triangulate();

    std::vector<qe::Vector3> vertices;
    vertices.reserve(vertices2D.size());
    // Kept in the order of vertices2D, because the triangle indices count into that list.
    for (const qe::Vector2& p : vertices2D)
        vertices.push_back({p.x, p.y, 0});

    mesh = std::make_shared<qe::Mesh>();
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    // One texture unit per world unit: uv is the vertex's own x and y.
    std::vector<qe::Vector2> uv;
    uv.reserve(mesh->vertices.size());
    // Read from the mesh, since the local vertices were moved into it above.
    for (const qe::Vector3& v : mesh->vertices)
        uv.push_back({v.x, v.y});
    mesh->SetUV(std::move(uv));
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    if (!filter) filter = gameObject->GetComponent<qe::MeshFilter>();
    if (filter) filter->mesh = mesh;
}

void PlatformController::OnTriggerEnter2D(qe::Collider2D& other) {
    if (other.gameObject && other.gameObject->tag == "BallEnvChecker" && ballController)
        ballController->stay = false;
}

void PlatformController::OnTriggerExit2D(qe::Collider2D& /*other*/) {
    if (ballController) ballController->stay = true;
}

}  // namespace qarvel
