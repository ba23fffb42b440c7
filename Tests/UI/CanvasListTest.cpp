// The interface keeps its list of canvases between frames (a frame does not look through every
// object for them), so every way a canvas comes, goes or changes place in the scene must show in the
// very next frame, in the same order as a fresh look would give: sortingOrder, then scene order
// (survivors of a load first, then creation order).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Engine/UI/Text.h"
#include "Engine/UI/UISystem.h"
#include "Tests/UI/UITestKit.h"

using namespace qe;

namespace {

// Canvases a, b and c, each with a caption naming it, drawn once so their list is known.
struct Canvases {
    qe::GameDriver game{960, 540};
    uitest::UIScene ui{game};

    // A canvas with one caption naming it.
    SceneObject* Labelled(const std::string& name, int order = 0) {
        SceneObject* c = ui.Canvas(name, order);
        Caption(c, name);
        return c;
    }
    void Caption(SceneObject* canvas, const std::string& text) {
        SceneObject* o = ui.Element(text + " caption", canvas, {0, 0}, {200, 50});
        o->AddComponent<Text>()->text = text;
    }
    // The captions in drawing order, after a frame.
    std::vector<std::string> Drawn() {
        game.RunFrames(1);
        std::vector<std::string> out;
        game.ui.VisibleTexts(out);
        return out;
    }
};

using Names = std::vector<std::string>;

TEST(CanvasList, EveryChangeShowsInTheNextFrameInSceneOrder) {
    struct Case {
        const char* what;
        std::function<void(Canvases&)> change;
        Names drawn;
    };
    const std::vector<Case> cases = {
        {"a new canvas at the same order draws after the older ones",
         [](Canvases& t) { t.Labelled("d"); },
         {"a", "b", "c", "d"}},
        {"a higher order draws last whatever its place",
         [](Canvases& t) { t.game.Object("a")->GetComponent<Canvas>()->sortingOrder = 5; },
         {"b", "c", "a"}},
        {"a canvas added to an object already in the scene",
         [](Canvases& t) {
             SceneObject* o = t.ui.scene().CreateObject("late");
             t.Caption(o, "late");
             t.Drawn();  // seen once without a canvas: nothing to draw
             o->AddComponent<Canvas>();
         },
         {"a", "b", "c", "late"}},
        {"a destroyed canvas is gone",
         [](Canvases& t) { t.game.engine.Destroy(t.game.Object("b")); },
         {"a", "c"}},
        {"a canvas kept over loads moves ahead of the scene's own",
         [](Canvases& t) { t.game.engine.scenes.DontDestroyOnLoad(t.game.Object("c")); },
         {"c", "a", "b"}},
        {"hidden, then shown again",
         [](Canvases& t) {
             t.game.Object("a")->SetActive(false);
             EXPECT_EQ(t.Drawn(), (Names{"b", "c"}));
             t.game.Object("a")->SetActive(true);
         },
         {"a", "b", "c"}},
        {"a new scene's canvases replace the old ones",
         [](Canvases& t) {
             t.game.engine.scenes.Register("Other", [](Scene& s) {
                 SceneObject* c = s.CreateObject("x");
                 c->AddComponent<Canvas>();
                 SceneObject* label = s.CreateObject("x caption", c);
                 label->AddComponent<RectTransform>()->Pin({0.5f, 0.5f}, {0, 0}, {200, 50});
                 label->AddComponent<Text>()->text = "x";
             });
             t.game.engine.scenes.LoadScene("Other");
         },
         {"x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Canvases t;
        t.Labelled("a");
        t.Labelled("b");
        t.Labelled("c");
        ASSERT_EQ(t.Drawn(), (Names{"a", "b", "c"}));
        c.change(t);
        EXPECT_EQ(t.Drawn(), c.drawn);
    }
}

}  // namespace
