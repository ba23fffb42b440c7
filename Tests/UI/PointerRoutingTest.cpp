// Which element a press goes to, when a button clicks, and that the game's own pointer state is
// never taken away by the interface.
#include <gtest/gtest.h>

#include <vector>

#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UISystem.h"
#include "Tests/UI/UITestKit.h"

using namespace qe;

namespace {

// Screen pixels equal canvas units on the reference screen.
struct PointerRoutingTest : ::testing::Test {
    // Declared before the scene helper, which is built from it and destroyed before it.
    qe::GameDriver game{1920, 1080};
    uitest::UIScene ui{game};
    SceneObject* canvas = ui.Canvas();
};

struct Step {
    enum Kind { Press, Move, Release } kind;
    Vector2 at;
};

// Runs one frame after each step, so a press, a move and a release reach the interface in separate
// frames.
void Play(qe::GameDriver& game, const std::vector<Step>& steps) {
    for (const Step& s : steps) {
        if (s.kind == Step::Press) game.PressScreen(s.at);
        if (s.kind == Step::Move) game.MoveScreen(s.at);
        if (s.kind == Step::Release) game.ReleaseScreen(s.at);
        game.RunFrames(1);
    }
}

}  // namespace

TEST_F(PointerRoutingTest, ClickFiresOnReleaseInsideOnlyWhenThePressBeganThere) {
    const Vector2 in{150, 130}, out{600, 600};
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int clicks, downs;
    } cases[] = {
        {"tap inside", {{Step::Press, in}, {Step::Release, in}}, 1, 1},
        {"press inside, release outside", {{Step::Press, in}, {Step::Move, out}, {Step::Release, out}}, 0, 1},
        {"press outside, release inside", {{Step::Press, out}, {Step::Move, in}, {Step::Release, in}}, 0, 0},
        {"out and back in before release",
         {{Step::Press, in}, {Step::Move, out}, {Step::Move, in}, {Step::Release, in}},
         1,
         1},
        {"on the far edge (outside)", {{Step::Press, {300, 130}}, {Step::Release, {300, 130}}}, 0, 0},
    };
    // The button covers x 100 to 300 and y 100 to 160. The far edge is exclusive, so a press at x
    // = 300 misses it.
    for (const Case& c : cases) {
        int clicks = 0, downs = 0;
        Button* b = ui.MakeButton(c.name, canvas, {100, 100, 200, 60}, &clicks);
        // The listener refers to this round's local counter, which is why the button is
        // deactivated before the round ends. That also keeps it from catching the next case's
        // press, as all the buttons share one rectangle.
        b->onPointerDown.AddListener([&] { ++downs; });
        // The click comes with the release frame, not before.
        Play(game, std::vector<Step>(c.steps.begin(), c.steps.end() - 1));
        EXPECT_EQ(clicks, 0) << c.name;
        // Plays the last step alone, so a click counted here can only come from the release.
        Play(game, std::vector<Step>{c.steps.back()});
        EXPECT_EQ(clicks, c.clicks) << c.name;
        EXPECT_EQ(downs, c.downs) << c.name;
        EXPECT_EQ(game.ui.Pressed(), nullptr) << c.name;
        b->gameObject->SetActive(false);
    }
}

TEST_F(PointerRoutingTest, TopmostElementTakesThePress) {
    int below = 0, above = 0, front = 0;
    // Later siblings draw later, so they are on top.
    ui.MakeButton("below", canvas, {100, 100, 300, 300}, &below);
    ui.MakeButton("above", canvas, {200, 200, 300, 300}, &above);
    // (250, 250) lies in both buttons and must reach only the later one. (150, 150) lies in the
    // first alone, which shows that it still works where it is uncovered.
    game.TapScreen({250, 250});
    game.TapScreen({150, 150});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 1);

    // A canvas with a higher sorting order wins though it was made earlier...
    SceneObject* overlay = ui.Canvas("Overlay", 5);
    // At (240, 240) three buttons now overlap: this one at order 5, \"above\" at order 0 and
    // \"behind\" at order -1.
    ui.MakeButton("front", overlay, {220, 220, 50, 50}, &front);
    SceneObject* back = ui.Canvas("Back", -1);  // ...and a lower one loses though made later.
    int behind = 0;
    ui.MakeButton("behind", back, {220, 220, 50, 50}, &behind);
    game.TapScreen({240, 240});
    EXPECT_EQ(front, 1);
    EXPECT_EQ(above, 1);
    EXPECT_EQ(behind, 0);

    // A plain image on top (a modal backdrop) shields everything under it, and a caption does not.
    ui.At("backdrop", overlay, {0, 0, 1920, 1080})->AddComponent<UIImage>();
    game.TapScreen({240, 240});
    // The total stays at the three clicks made so far, so the backdrop passed this tap to none of
    // the four buttons.
    EXPECT_EQ(front + above + below + behind, 3);
    EXPECT_FALSE(game.ui.PointerOverInteractable());
    EXPECT_TRUE(game.ui.PointerOverUI());
    // The backdrop was the last child added to the overlay, so back() finds it. Adding another
    // child before this line would hide the wrong element.
    overlay->Children().back()->SetActive(false);
    ui.At("caption", overlay, {0, 0, 1920, 1080})->AddComponent<Text>()->text = "over everything";
    game.TapScreen({240, 240});
    EXPECT_EQ(front, 2);
    EXPECT_TRUE(game.ui.PointerOverInteractable());
}

TEST_F(PointerRoutingTest, GroupThatDoesNotBlockRaycastsLetsThePressThrough) {
    int below = 0, above = 0;
    ui.MakeButton("below", canvas, {100, 100, 300, 300}, &below);
    // The panel has no image of its own, so only the button inside it can stop a press.
    SceneObject* panel = ui.At("panel", canvas, {0, 0, 1920, 1080});
    auto* group = panel->AddComponent<CanvasGroup>();
    ui.MakeButton("above", panel, {100, 100, 300, 300}, &above);

    game.TapScreen({200, 200});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);

    group->blocksRaycasts = false;  // as a faded-out panel does
    game.TapScreen({200, 200});
    // Still 1 from the first tap: the button under the group is skipped, and the same point now
    // reaches the one below.
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 1);
}

TEST_F(PointerRoutingTest, NotInteractableNeitherReactsNorLetsThrough) {
    int below = 0, above = 0, downs = 0;
    ui.MakeButton("below", canvas, {100, 100, 300, 300}, &below);
    SceneObject* panel = ui.At("panel", canvas, {0, 0, 1920, 1080});
    auto* group = panel->AddComponent<CanvasGroup>();
    Button* top = ui.MakeButton("above", panel, {100, 100, 300, 300}, &above);
    top->onPointerDown.AddListener([&] { ++downs; });
    auto* look = top->gameObject->GetComponent<UIImage>();

    top->interactable = false;
    game.TapScreen({200, 200});
    // One sum covers three failures: a click, a pointer-down event, and a press falling through to
    // the button below.
    EXPECT_EQ(above + downs + below, 0);
    EXPECT_EQ(look->tint, top->disabledColor);

    // Restored before the group is switched off, so the group alone must explain the second
    // result.
    top->interactable = true;
    group->interactable = false;  // the same through a group
    game.TapScreen({200, 200});
    EXPECT_EQ(above + downs + below, 0);
    EXPECT_EQ(look->tint, top->disabledColor);
    EXPECT_FALSE(game.ui.PointerOverInteractable());

    // Made non-interactable while held: the release clicks nothing.
    group->interactable = true;
    // Press and release are split here, so the flag can change between them. The pressed colour
    // proves that the press had been accepted first.
    game.PressScreen({200, 200});
    game.RunFrames(1);
    EXPECT_EQ(look->tint, top->pressedColor);
    top->interactable = false;
    game.ReleaseScreen({200, 200});
    game.RunFrames(1);
    EXPECT_EQ(above, 0);
    // The one pointer-down comes from this last press; the two refused taps added none.
    EXPECT_EQ(downs, 1);
}

TEST_F(PointerRoutingTest, GameStillSeesThePointerThatAButtonTakes) {
    // Stands in for game code that polls the mouse in Update. It adds up the down and up flags
    // over the frames, so an event seen twice would give 2 and a hidden one 0.
    struct Aim : Component {
        int downs = 0, ups = 0;
        // Stays set once the button has been seen held, because by the end of the tap it is up
        // again.
        bool heldSeen = false;
        void Update() override {
            const Input& in = engine().input;
            downs += in.GetMouseButtonDown(0);
            ups += in.GetMouseButtonUp(0);
            heldSeen = heldSeen || in.GetMouseButton(0);
        }
    };
    auto* aim = ui.scene().CreateObject("aim")->AddComponent<Aim>();
    int clicks = 0;
    ui.MakeButton("button", canvas, {100, 100, 200, 60}, &clicks);
    game.TapScreen({150, 130});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(aim->downs, 1);
    EXPECT_EQ(aim->ups, 1);
    EXPECT_TRUE(aim->heldSeen);
    EXPECT_FALSE(game.engine.input.Swallowed());
}

TEST_F(PointerRoutingTest, PressEndsQuietlyWhenItsElementGoesAway) {
    int clicks = 0;
    Button* b = ui.MakeButton("b", canvas, {100, 100, 200, 60}, &clicks);
    game.PressScreen({150, 130});
    game.RunFrames(1);
    ASSERT_EQ(game.ui.Pressed(), b);
    b->gameObject->SetActive(false);
    // Checked without running a frame: deactivating the element must end the press at once.
    EXPECT_EQ(game.ui.Pressed(), nullptr);
    // Shown again under the pointer before the release, so a zero count proves that the old press
    // is not picked up again.
    b->gameObject->SetActive(true);
    game.ReleaseScreen({150, 130});
    game.RunFrames(1);
    EXPECT_EQ(clicks, 0);

    // Destroyed while held: nothing refers to it afterwards (the sanitizers would tell).
    game.PressScreen({150, 130});
    game.RunFrames(1);
    ASSERT_EQ(game.ui.Pressed(), b);
    Destroy(b->gameObject);
    // Here a frame runs before the check. From this point b must not be dereferenced.
    game.RunFrames(1);
    EXPECT_EQ(game.ui.Pressed(), nullptr);
    game.ReleaseScreen({150, 130});
    game.RunFrames(2);
    EXPECT_EQ(clicks, 0);
}

TEST_F(PointerRoutingTest, ClickHandlerMayHideItsOwnPanel) {
    SceneObject* panel = ui.At("panel", canvas, {0, 0, 800, 800});
    int clicks = 0;
    Button* close = ui.MakeButton("close", panel, {100, 100, 200, 60}, &clicks);
    // Runs while the click is still being delivered, so the interface has to cope with the button
    // turning inactive under it.
    close->onClick.AddListener([&] { panel->SetActive(false); });
    game.TapScreen({150, 130});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(panel->ActiveSelf());
    game.TapScreen({150, 130});
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRoutingTest, APointerTakenBeforeTheInterfaceReachesNoButton) {
    // Swallows the input as soon as it has been read, in the frame's AfterInput stage.
    struct Taker : FrameHook {
        Engine& engine;
        explicit Taker(Engine& e) : engine(e) {}
        void AfterInput() override { engine.input.Swallow(); }
    };
    // A full-screen layer that joined the frame before the interface.
    game.engine.RemoveHook(&game.ui);
    Taker taker(game.engine);
    game.engine.AddHook(&taker);
    game.engine.AddHook(&game.ui);
    int clicks = 0;
    ui.MakeButton("b", canvas, {100, 100, 200, 60}, &clicks);
    game.TapScreen({150, 130});
    EXPECT_EQ(clicks, 0);
    // The hook is a local object and the engine outlives it, so it has to be removed before the
    // test returns. The tap that follows shows the button itself was working.
    game.engine.RemoveHook(&taker);
    game.TapScreen({150, 130});
    EXPECT_EQ(clicks, 1);
}

TEST(UISystemOwnerTest, OneSystemPerEngine) {
    qe::GameDriver game(1920, 1080);
    EXPECT_EQ(UISystem::Find(game.engine), &game.ui);
    uitest::UIScene ui(game);
    int clicks = 0;
    ui.MakeButton("b", ui.Canvas(), {100, 100, 200, 60}, &clicks);
    {
        // The first system keeps its place, and the second stays inactive, so one tap still gives
        // one click.
        UISystem extra(game.engine);  // a mistaken second owner
        EXPECT_FALSE(extra.Active());
        EXPECT_EQ(UISystem::Find(game.engine), &game.ui);
        game.TapScreen({150, 130});
        EXPECT_EQ(clicks, 1);  // not twice
    }
    // Destroying the inactive system must not unregister the active one.
    EXPECT_EQ(UISystem::Find(game.engine), &game.ui);

    Engine other;
    EXPECT_EQ(UISystem::Find(other), nullptr);
    {
        UISystem own(other);
        EXPECT_EQ(UISystem::Find(other), &own);
    }
    // Here the system that goes away was the registered one, so the lookup must return null and
    // not a stale pointer.
    EXPECT_EQ(UISystem::Find(other), nullptr);
}
