// Lifecycle order, activation, destruction, scene loads and the single-instance rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Driver/GameDriver.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/SingleInstance.h"

using namespace qe;

namespace {

// One log shared by all probes, so that the order of callbacks between different objects can be
// compared, not just the order within one.
std::vector<std::string> journal;

// Writes each lifecycle callback to the journal under its own name. OnGUI is counted instead, as
// it can run several times in a frame and would break the exact journal comparisons.
class Probe : public Component {
public:
    explicit Probe(std::string n) : name(std::move(n)) {}
    std::string name;
    int guiCalls = 0;
    void Awake() override { journal.push_back(name + ".Awake"); }
    void OnEnable() override { journal.push_back(name + ".OnEnable"); }
    void Start() override { journal.push_back(name + ".Start"); }
    void Update() override { journal.push_back(name + ".Update"); }
    void OnGUI() override { ++guiCalls; }
    void OnDisable() override { journal.push_back(name + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(name + ".OnDestroy"); }
};

// Claims the shared slot on waking and gives it up on destruction. The slot is static, so it
// outlives a scene and even a test.
class Single : public Component {
public:
    static inline Single* instance = nullptr;
    void Awake() override { ClaimSingleInstance(instance, this); }
    void OnDestroy() override { ReleaseSingleInstance(instance, this); }
};

// A missing entry gives SIZE_MAX, which is larger than any real index. In an "earlier than" check
// a missing first entry therefore fails rather than passes.
size_t IndexOf(const std::string& s) {
    for (size_t i = 0; i < journal.size(); ++i)
        if (journal[i] == s) return i;
    return SIZE_MAX;
}

struct LifecycleTest : ::testing::Test {
    // The journal and the single instance are statics that would carry over from the test before;
    // a leftover pointer would make a new Single look like a duplicate.
    void SetUp() override {
        journal.clear();
        Single::instance = nullptr;
    }
    qe::GameDriver game{320, 240};
};

TEST_F(LifecycleTest, BuilderObjectsWakeAfterWiringAndStartBeforeFirstUpdate) {
    Probe* a = nullptr;
    game.engine.scenes.Register("S", [&](Scene& s) {
        a = s.CreateObject("a")->AddComponent<Probe>("a");
        s.CreateObject("b")->AddComponent<Probe>("b");
        journal.push_back("built");
    });
    game.Load("S");
    game.RunFrames(1);
    // "built" comes first because no object wakes until the builder has returned, so components
    // may be wired to each other inside it. Awake and OnEnable then run as a pair per object, but
    // all Starts come before the first Update.
    std::vector<std::string> want = {"built",   "a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable",
                                     "a.Start", "b.Start", "a.Update",   "b.Update"};
    EXPECT_EQ(journal, want);
    // The journal holds a single Update for this probe, so both GUI calls belong to the same
    // frame.
    EXPECT_GE(a->guiCalls, 2);
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivationOnly) {
    SceneObject* o = nullptr;
    game.engine.scenes.Register("S", [&](Scene& s) {
        o = s.CreateObject("late");
        o->AddComponent<Probe>("late");
        // Switched off while the scene is still being built, before Awake could run. Two whole
        // frames then pass without waking it.
        o->SetActive(false);
    });
    game.Load("S");
    game.RunFrames(2);
    EXPECT_EQ(IndexOf("late.Awake"), SIZE_MAX);
    // The callbacks for waking, enabling and disabling run inside SetActive, but Start waits for
    // the next frame. The second activation repeats OnEnable without a second Awake, and Start
    // still comes once.
    o->SetActive(true);
    o->SetActive(false);
    o->SetActive(true);
    game.RunFrames(1);
    std::vector<std::string> want = {"late.Awake",    "late.OnEnable", "late.OnDisable",
                                     "late.OnEnable", "late.Start",    "late.Update"};
    EXPECT_EQ(journal, want);
}

TEST_F(LifecycleTest, LoadReplacesSceneButKeepsSurvivorsAndSingleInstances) {
    game.engine.scenes.Register("A", [&](Scene& s) {
        s.CreateObject("keeper")->AddComponent<Single>();
        s.CreateObject("plain")->AddComponent<Probe>("plain");
    });
    game.engine.scenes.Register("B", [&](Scene& s) { s.CreateObject("copy")->AddComponent<Single>(); });
    game.Load("A");
    game.RunFrames(1);
    Single* first = Single::instance;
    ASSERT_NE(first, nullptr);
    // Asks the engine for the scene directly instead of through the driver's Load, to show that
    // the request is held until the frame ends.
    game.engine.scenes.LoadScene("B");
    EXPECT_EQ(game.engine.scenes.ActiveSceneName(), "A");  // not before the end of the frame
    game.RunFrames(1);
    EXPECT_EQ(game.engine.scenes.ActiveSceneName(), "B");
    EXPECT_NE(IndexOf("plain.OnDestroy"), SIZE_MAX);
    // The check above proved that OnDestroy is present, so this also proves that OnDisable was
    // logged: a missing entry would be SIZE_MAX and fail.
    EXPECT_LT(IndexOf("plain.OnDisable"), IndexOf("plain.OnDestroy"));
    // The copy wakes with the slot already taken. A further frame leaves time for its removal to
    // take effect before the objects are looked up.
    game.RunFrames(1);
    EXPECT_EQ(Single::instance, first);
    EXPECT_NE(game.Object("keeper"), nullptr);
    EXPECT_EQ(game.Object("copy"), nullptr);  // the later copy destroyed its own object
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndTakesChildren) {
    SceneObject* parent = nullptr;
    game.engine.scenes.Register("S", [&](Scene& s) {
        parent = s.CreateObject("p");
        s.CreateObject("c", parent)->AddComponent<Probe>("c");
    });
    game.Load("S");
    game.RunFrames(1);
    Destroy(parent);
    // Both the parent and its child are still listed right after Destroy, so code later in the
    // same frame can still reach them.
    EXPECT_EQ(game.engine.scenes.ActiveScene()->Objects().size(), 2u);
    EXPECT_EQ(IndexOf("c.OnDestroy"), SIZE_MAX);
    game.RunFrames(1);
    EXPECT_NE(IndexOf("c.OnDestroy"), SIZE_MAX);
    EXPECT_EQ(game.engine.scenes.ActiveScene()->Objects().size(), 0u);
}

TEST(TransformTest, ChildFollowsParentPlacement) {
    Engine e;
    Scene s(e, "t");
    SceneObject* p = s.CreateObject("p");
    SceneObject* c = s.CreateObject("c", p);
    p->transform().localPosition = {2, 3, 0};
    p->transform().localScale = {2, 2, 1};
    c->transform().localPosition = {1, 0, 0};
    // The parent's scale applies to the child's offset before its position is added: 2 + 1 * 2 =
    // 4.
    EXPECT_FLOAT_EQ(c->transform().Position().x, 4);
    p->transform().localRotation = Quaternion::Euler(0, 0, 90);
    // The scaled offset (2, 0) turned by 90 degrees becomes (0, 2), and with the parent at (2, 3)
    // the child lands at (2, 5). Scaling, turning and moving must happen in that order.
    Vector3 w = c->transform().Position();
    EXPECT_NEAR(w.x, 2, 1e-5);
    EXPECT_NEAR(w.y, 5, 1e-5);
    // Setting a world position has to undo the parent's move, turn and scale to find the local
    // one; reading it back runs the same chain forwards.
    c->transform().SetPosition({0, 0, 0});
    EXPECT_NEAR(c->transform().Position().x, 0, 1e-5);
    EXPECT_NEAR(c->transform().Position().y, 0, 1e-5);
}

// The integer range leaves out its upper end, while the float range may reach it. Many draws are
// needed for a wrong end to show up; the fixed seed makes a failure repeatable.
TEST(RandomTest, RangesHonourTheirEnds) {
    Random r(7);
    bool sawLow = false;
    for (int i = 0; i < 20000; ++i) {
        int v = r.Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        float f = r.Range(-1.5f, 3.25f);
        ASSERT_GE(f, -1.5f);
        ASSERT_LE(f, 3.25f);
        sawLow |= v == 0;
    }
    EXPECT_TRUE(sawLow);
    // An empty integer range gives its lower end back instead of failing, for instance by a
    // division by zero.
    EXPECT_EQ(r.Range(5, 5), 5);
    // Two generators with the same seed must give the same sequence, value for value.
    Random a(3), b(3);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(a.Range(0.0f, 1.0f), b.Range(0.0f, 1.0f));
}

}  // namespace
