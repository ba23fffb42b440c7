// The ball on the ground: chain direction, resting, notices after each step, triggers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Driver/GameDriver.h"
#include "Engine/Core/Engine.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Collision2D.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/Rigidbody2D.h"

using namespace qe;

namespace {

// Course 1's surface rows between the ground frame's points, clockwise.
std::vector<Vector2> CourseOneOutline() {
    // The points climb the left side, cross the surface from left to right and go down the right
    // side; the order sets which side is solid. The cup is the dip between x -0.17 and 0.17, 0.44
    // deep. The chain stays open at the bottom.
    return {{-15, -7},   {-15, 0},        {-14, 0},   {-7, 0},    {-0.17f, 0}, {-0.17f, -0.35f},
            {0, -0.44f}, {0.17f, -0.35f}, {0.17f, 0}, {0.23f, 0}, {1, 0},      {5, 1},
            {10, 1},     {14, 0},         {15, 0},    {15, -7}};
}

// Counts the notices its own object receives, with solid contacts and triggers kept apart, so a
// test can compare totals before and after a run.
class ContactLog : public Component {
public:
    int enters = 0, stays = 0, exits = 0, triggerEnters = 0, triggerStays = 0, triggerExits = 0;
    std::string lastTriggerTag;
    // Off by default, so the log only counts. When on, the object must also carry a Rigidbody2D,
    // which the handler uses unchecked.
    bool resetOnTrigger = false;
    void OnCollisionEnter2D(const Collision2D&) override { ++enters; }
    void OnCollisionStay2D(const Collision2D&) override { ++stays; }
    void OnCollisionExit2D(const Collision2D&) override { ++exits; }
    void OnTriggerEnter2D(Collider2D& other) override {
        ++triggerEnters;
        lastTriggerTag = other.gameObject->tag;
        if (resetOnTrigger) {
            // Handlers may move bodies: the notices come after the step.
            auto* rb = gameObject->GetComponent<Rigidbody2D>();
            // Without this the ball would keep the speed of its fall after the move and drift away
            // from x -7.
            rb->SetVelocity({0, 0});
            transform().SetPosition({-7, 0.5f, 0});
        }
    }
    void OnTriggerStay2D(Collider2D&) override { ++triggerStays; }
    void OnTriggerExit2D(Collider2D&) override { ++triggerExits; }
};

// The pointers stay null until Build has loaded the scene, so tests touch ball, body and log only
// after it.
struct PhysicsTest : ::testing::Test {
    qe::GameDriver game{1920, 1080};
    SceneObject* ball = nullptr;
    Rigidbody2D* body = nullptr;
    ContactLog* log = nullptr;
    Vector2 start{-5, 2};
    // The scene function reads start while the scene loads, so a test has to set start before
    // calling Build.
    void Build() {
        game.engine.scenes.Register("S", [this](Scene& s) {
            SceneObject* ground = s.CreateObject("ground");
            ground->AddComponent<EdgeCollider2D>()->SetPoints(CourseOneOutline());
            ball = s.CreateObject("ball");
            ball->transform().localPosition = {start.x, start.y, 0};
            body = ball->AddComponent<Rigidbody2D>();
            auto* c = ball->AddComponent<CircleCollider2D>();
            c->SetRadius(0.06f);
            c->SetFriction(0.6f);
            log = ball->AddComponent<ContactLog>();
            body->SetMass(0.05f);
            body->SetAngularDrag(2.0f);
            SceneObject* box = s.CreateObject("border");
            box->tag = "BorderBoxCollider";
            // With a size of 80 by 2 the box covers x -40 to 40 and y -7 to -5, below the playing
            // surface. As a trigger it reports the ball without holding it up.
            box->transform().localPosition = {0, -6, 0};
            auto* b = box->AddComponent<BoxCollider2D>();
            b->SetSize({80, 2});
            b->SetTrigger(true);
        });
        game.Load("S");
    }
};

TEST_F(PhysicsTest, BallDroppedOnCourseOneRestsOnTheSurfaceNotBelowIt) {
    start = {-5, 2};
    Build();
    game.RunSeconds(4);
    Vector3 p = ball->transform().Position();
    // The surface at x -5 is flat at y 0, so a resting ball has its centre one radius, 0.06, above
    // it. A ball that fell through would be far lower.
    EXPECT_NEAR(p.y, 0.06f, 0.01f);
    EXPECT_LT(body->velocity().Magnitude(), 0.01f);
    EXPECT_GE(log->enters, 1);
    // Stay notices keep coming for the resting pair, asleep or not.
    int before = log->stays;
    game.RunSeconds(1);
    // Only the notices of this last second count, so those from the landing cannot satisfy the
    // check.
    EXPECT_GE(log->stays - before, 45);
}

TEST_F(PhysicsTest, TriggerNoticesCarryTheTagAndHandlersMayMoveTheBody) {
    start = {-12, 2};  // beyond the ground's surface: falls down the frame's left side... onto the frame top
    Build();
    // Has to follow Build, which creates the log.
    log->resetOnTrigger = true;
    // Throw the ball off the far right edge of the frame, where it falls into the border box.
    ball->transform().SetPosition({14.8f, 1, 0});
    // From x 14.8 at speed 5 the ball needs about 0.04 seconds to pass the surface's end at x 15,
    // then drops towards the box top at y -5.
    body->SetVelocity({5, 0});
    bool hit = game.RunUntil([&] { return log->triggerEnters > 0; }, 600);
    ASSERT_TRUE(hit) << ball->transform().Position().x << "," << ball->transform().Position().y;
    EXPECT_EQ(log->lastTriggerTag, "BorderBoxCollider");
    // The exit can only be noticed by a step after the handler's move, so the game must run on
    // before it is checked.
    game.RunFrames(2);
    EXPECT_NEAR(ball->transform().Position().x, -7, 0.2f);
    EXPECT_GE(log->triggerExits, 1);
}

// Builds its own flat ground, cut into half-unit pieces, to show that passing from one piece to
// the next neither ends the touch nor starts another.
TEST(PhysicsPairTest, RollingOverManySegmentsIsOneTouchOfTwoColliders) {
    qe::GameDriver game{1920, 1080};
    ContactLog* log = nullptr;
    Rigidbody2D* body = nullptr;
    game.engine.scenes.Register("S", [&](Scene& s) {
        std::vector<Vector2> flat{{-15, -7}, {-15, 0}};
        // 0.5 is exact in binary, so x gathers no rounding error and the last point lands on 14.
        for (float x = -14; x <= 14; x += 0.5f)
            flat.push_back({x, 0});
        flat.push_back({15, 0});
        flat.push_back({15, -7});
        s.CreateObject("ground")->AddComponent<EdgeCollider2D>()->SetPoints(flat);
        SceneObject* ball = s.CreateObject("ball");
        // The centre starts at 0.06 with a radius of 0.05, so the ball hangs 0.01 above the ground
        // and must first drop onto it.
        ball->transform().localPosition = {-10, 0.06f, 0};
        body = ball->AddComponent<Rigidbody2D>();
        ball->AddComponent<CircleCollider2D>()->SetRadius(0.05f);
        log = ball->AddComponent<ContactLog>();
    });
    game.Load("S");
    // Lets the ball land before the counts are taken. A first touch after that point would be an
    // enter and not a stay, and the sums below would differ.
    game.RunFrames(3);
    body->SetVelocity({4, 0});
    long long steps = game.engine.physics().StepCount();
    int stays = log->stays;
    game.RunSeconds(2);  // some forty segments
    EXPECT_EQ(log->enters, 1);
    EXPECT_EQ(log->exits, 0);
    // Exactly one stay for each step: notices sent per piece of ground would give more at the
    // joints, and a lost contact would give fewer.
    EXPECT_EQ(log->stays - stays, game.engine.physics().StepCount() - steps);
}

TEST_F(PhysicsTest, PausedTimeStopsPhysics) {
    Build();
    // Set after the load but before any frame runs, so the step count can be compared with zero
    // and the ball with its exact starting height.
    game.engine.time.timeScale = 0;
    game.RunSeconds(1);
    EXPECT_FLOAT_EQ(ball->transform().Position().y, start.y);
    EXPECT_EQ(game.engine.physics().StepCount(), 0);
}

}  // namespace
