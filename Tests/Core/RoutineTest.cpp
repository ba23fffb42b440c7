// Routines and scheduled calls: game time, real time, pausing, stopping with the object.
#include <gtest/gtest.h>

#include <limits>

#include "Driver/GameDriver.h"
#include "Engine/Core/Engine.h"

using namespace qe;

namespace {

// A component whose routines leave a mark when they finish, so that a test can tell how far each
// one got. The two times start at -1, which no clock reading gives, and so mean "not finished
// yet".
class Waiter : public Component {
public:
    double gameDoneAt = -1, realDoneAt = -1;
    int steps = 0;
    bool childDone = false, parentDone = false;
    Routine Game(float s) {
        co_await WaitForSeconds{s};
        gameDoneAt = engine().time.time;
    }
    Routine Real(float s) {
        co_await WaitForSecondsRealtime{s};
        realDoneAt = engine().time.realtimeSinceStartup;
    }
    // Never ends by itself: it counts once on starting and once for each frame that resumes it. It
    // stops when its object is deactivated or its routines are stopped.
    Routine Frames() {
        for (;;) {
            ++steps;
            co_await NextFrame{};
        }
    }
    Routine Child() {
        co_await WaitForSeconds{0.5f};
        childDone = true;
    }
    Routine Parent() {
        co_await Child();
        // Copies the child's flag instead of setting true, so a parent resumed too early would
        // leave its own flag false.
        parentDone = childDone;
    }
    static inline int calls = 0;  // outlives the object, for the destruction case
    // Each test builds a new Waiter, which sets the static counter back to 0. The call registered
    // under "Ping" captures nothing, so it touches no member of the object.
    Waiter() {
        calls = 0;
        RegisterInvokable("Ping", [] { ++calls; });
    }
};

struct RoutineTest : ::testing::Test {
    qe::GameDriver game{320, 240};
    Waiter* w = nullptr;
    SceneObject* obj = nullptr;
    void SetUp() override {
        game.engine.scenes.Register("S", [this](Scene& s) {
            obj = s.CreateObject("w");
            w = obj->AddComponent<Waiter>();
        });
        game.Load("S");
        // One frame is run first, so the component is awake and started before a test hands it
        // routines.
        game.RunFrames(1);
    }
};

TEST_F(RoutineTest, GameWaitsStopWhilePausedRealWaitsRunOn) {
    w->StartCoroutine(w->Game(1.0f));
    w->StartCoroutine(w->Real(0.1f));
    // Scale 0 stops game time but not real time. After 2 seconds the 0.1 s real wait is over,
    // while the 1 s game wait has not moved.
    game.engine.time.timeScale = 0;
    game.RunSeconds(2.0);
    EXPECT_LT(w->gameDoneAt, 0);
    EXPECT_GT(w->realDoneAt, 0);
    game.engine.time.timeScale = 1;
    game.RunSeconds(0.9);
    EXPECT_LT(w->gameDoneAt, 0);
    // 0.9 + 0.2 = 1.1 s of running game time passes the 1 s wait; the 2 paused seconds before it
    // count for nothing.
    game.RunSeconds(0.2);
    EXPECT_GT(w->gameDoneAt, 0);
}

TEST_F(RoutineTest, RoutineRunsToFirstWaitAtOnceAndStopsWhenObjectDeactivates) {
    w->StartCoroutine(w->Frames());
    EXPECT_EQ(w->steps, 1);
    game.RunFrames(3);
    EXPECT_EQ(w->steps, 4);
    // Deactivation ends the routine for good. Switching the object back on does not resume it, so
    // the count stays at 1 + 3 = 4 and the engine holds no routine any more.
    obj->SetActive(false);
    obj->SetActive(true);
    game.RunFrames(3);
    EXPECT_EQ(w->steps, 4);
    EXPECT_EQ(game.engine.routines.Count(), 0u);
}

TEST_F(RoutineTest, ParentWaitsForChildRoutine) {
    w->StartCoroutine(w->Parent());
    // The child needs 0.5 s: the parent is still held at 0.4 s and has gone on by 0.7 s.
    game.RunSeconds(0.4);
    EXPECT_FALSE(w->parentDone);
    game.RunSeconds(0.3);
    EXPECT_TRUE(w->parentDone);
}

TEST_F(RoutineTest, ScheduledCallsRunOnGameTimeAndCanBeCancelled) {
    w->Invoke("Ping", 1.0f);
    game.engine.time.timeScale = 0;
    game.RunSeconds(3);
    EXPECT_EQ(w->calls, 0);
    game.engine.time.timeScale = 1;
    // The extra 0.05 s leaves room for the frame in which the call falls due.
    game.RunSeconds(1.05);
    EXPECT_EQ(w->calls, 1);
    w->Invoke("Ping", 0.5f);
    EXPECT_TRUE(w->IsInvoking("Ping"));
    w->CancelInvoke("Ping");
    game.RunSeconds(1);
    EXPECT_EQ(w->calls, 1);
    // Deactivation does not cancel a scheduled call; destruction does.
    w->Invoke("Ping", 0.2f);
    obj->SetActive(false);
    game.RunSeconds(0.3);
    EXPECT_EQ(w->calls, 2);
    obj->SetActive(true);
    w->Invoke("Ping", 0.2f);
    // The call is still pending when its object goes. The counter is then read through the class,
    // because w no longer points to a live component.
    Destroy(obj);
    game.RunSeconds(0.5);
    EXPECT_EQ(Waiter::calls, 2);
}

TEST_F(RoutineTest, TheTimeUntilTheFirstWaitIsDueFollowsItsClock) {
    auto until = [&] { return game.engine.SecondsUntilTimedChange(); };
    constexpr double never = std::numeric_limits<double>::infinity();
    EXPECT_EQ(until(), never) << "nothing waits";
    w->StartCoroutine(w->Game(1.0f));
    w->StartCoroutine(w->Real(2.0f));
    // The answer is the nearest of all waits, here the game wait at 1 s rather than the real one
    // at 2 s.
    EXPECT_NEAR(until(), 1.0, 1e-6);
    game.engine.time.timeScale = 0.5f;  // game time runs at half speed: twice the real wait
    EXPECT_NEAR(until(), 2.0, 1e-6);
    game.engine.time.timeScale = 0;  // paused: only the real-time wait still counts down
    EXPECT_NEAR(until(), 2.0, 1e-6);
    game.RunSeconds(0.5);
    // The tolerance is a little more than one frame at 60 per second, since time moves on in whole
    // frames.
    EXPECT_NEAR(until(), 1.5, 0.02);
    game.engine.time.timeScale = 1;
    w->Invoke("Ping", 0.25f);
    EXPECT_NEAR(until(), 0.25, 1e-6) << "a scheduled call counts";
    w->StartCoroutine(w->Frames());
    EXPECT_EQ(until(), 0) << "a routine waiting for the next frame needs it";
    // Routines and scheduled calls are cancelled separately; with either left in place the answer
    // would not go back to infinity.
    w->StopAllCoroutines();
    w->CancelInvoke();
    EXPECT_EQ(until(), never);
    w->StartCoroutine(w->Game(0.1f));
    game.RunSeconds(0.2);
    EXPECT_EQ(until(), never) << "a wait that is over";
}

}  // namespace
