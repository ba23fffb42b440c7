#pragma once
// A live, empty scene to build interface elements in, and small builders for the usual pieces.
#include <string>

#include "Driver/GameDriver.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIImage.h"

namespace qe::uitest {

class UIScene {
public:
    explicit UIScene(qe::GameDriver& fixture) : game(fixture) {
        game.engine.scenes.Register("UITest", [](Scene&) {});
        game.Load("UITest");
    }

    Scene& scene() { return *game.engine.scenes.ActiveScene(); }

    SceneObject* Canvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        SceneObject* o = scene().CreateObject(name);
        o->AddComponent<qe::Canvas>()->sortingOrder = sortingOrder;
        return o;
    }

    // An element pinned by its centre to the parent's centre, at an offset, in canvas units.
    SceneObject* Element(const std::string& name, SceneObject* parent, Vector2 offset, Vector2 size) {
        SceneObject* o = scene().CreateObject(name, parent);
        o->AddComponent<RectTransform>()->Pin({0.5f, 0.5f}, offset, size);
        return o;
    }

    // An element whose bottom-left corner sits at a point of a full-screen canvas at scale 1.
    SceneObject* At(const std::string& name, SceneObject* parent, Rect r) {
        SceneObject* o = scene().CreateObject(name, parent);
        o->AddComponent<RectTransform>()->Pin({0, 0}, {r.x, r.y}, {r.width, r.height});
        return o;
    }

    Button* MakeButton(const std::string& name, SceneObject* parent, Rect r, int* clicks) {
        SceneObject* o = At(name, parent, r);
        o->AddComponent<UIImage>();
        auto* b = o->AddComponent<Button>();
        if (clicks) b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }

private:
    qe::GameDriver& game;
};

}  // namespace qe::uitest
