// Frame and physics costs of the engine on its own.
#include <benchmark/benchmark.h>

#include <vector>

#include "Engine/Backend/Headless/HeadlessBackend.h"
#include "Engine/Core/Engine.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/Rigidbody2D.h"

namespace {

std::vector<qe::Vector2> CourseOneOutline() {
    return {{-15, -7},   {-15, 0},        {-14, 0},   {-7, 0},    {-0.17f, 0}, {-0.17f, -0.35f},
            {0, -0.44f}, {0.17f, -0.35f}, {0.17f, 0}, {0.23f, 0}, {1, 0},      {5, 1},
            {10, 1},     {14, 0},         {15, 0},    {15, -7}};
}

qe::Rigidbody2D* BuildBallOnCourseOne(qe::Scene& s, qe::Vector3 at) {
    s.CreateObject("ground")->AddComponent<qe::EdgeCollider2D>()->SetPoints(CourseOneOutline());
    qe::SceneObject* ball = s.CreateObject("ball");
    ball->transform().localPosition = at;
    auto* rb = ball->AddComponent<qe::Rigidbody2D>();
    ball->AddComponent<qe::CircleCollider2D>()->SetRadius(0.05347f);
    rb->SetMass(0.7f);
    rb->SetAngularDrag(2);
    return rb;
}

// One whole frame (input, clocks, physics, updates, routines, GUI, end of frame) with the ball at rest.
void BM_FrameWithRestingBall(benchmark::State& state) {
    qe::Engine engine;
    qe::HeadlessBackend backend(engine, 1920, 1080);
    engine.scenes.Register("S", [](qe::Scene& s) { BuildBallOnCourseOne(s, {-7, 0.2f, 0}); });
    engine.scenes.LoadSceneNow("S");
    backend.RunFrames(300);  // settle
    for (auto _ : state)
        backend.RunFrame();
}
BENCHMARK(BM_FrameWithRestingBall);

// 1,000 fixed steps of a ball pushed to roll over course 1's outline.
void BM_ThousandStepsRolling(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        qe::Engine engine;
        qe::HeadlessBackend backend(engine, 1920, 1080);
        qe::Rigidbody2D* rb = nullptr;
        engine.scenes.Register("S", [&](qe::Scene& s) { rb = BuildBallOnCourseOne(s, {-7, 0.07f, 0}); });
        engine.scenes.LoadSceneNow("S");
        backend.RunFrame();
        rb->SetVelocity({6, 0});
        state.ResumeTiming();
        for (int i = 0; i < 1000; ++i)
            engine.physics().Step(0.02f);
    }
}
BENCHMARK(BM_ThousandStepsRolling)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
