#pragma once
// The interface's part of the frame: routes the pointer to buttons and sliders right after input,
// lays out and draws every canvas after the world, and reports the captions on screen.
//
// The host that owns the engine creates exactly one, after the engine and before the first scene,
// and keeps it for the engine's life:
//     qe::Engine engine;
//     qe::UISystem ui(engine);   // joins the frame as a hook; leaves it when destroyed
// Components reach it through UISystem::Find(engine). A second system for the same engine is inert
// (logged once), so a mistaken extra owner can never double clicks or draw twice.
//
// Presses go to the topmost element under the pointer (highest canvas sortingOrder first, then the
// last drawn) that catches presses; it may be a plain image that shields what lies beneath. The
// engine's own pointer state is left untouched, so game code that aims anywhere on the screen still
// sees every press, also one that a button takes.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Engine.h"
#include "Engine/Render/Texture.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIResources.h"

namespace qe {

class Canvas;
class Graphic;
class Selectable;

class UISystem : public FrameHook {
public:
    explicit UISystem(Engine& engine, UIResources::FontSource fonts = nullptr);
    ~UISystem() override;
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    // The system that serves this engine, or null when none does.
    static UISystem* Find(const Engine& engine);
    // False for an extra system that found the engine already served.
    bool Active() const { return active; }

    // The topmost graphic that catches presses at a screen point (origin bottom-left), or null.
    Graphic* Raycast(Vector2 screen) const;
    // The button or slider a press at that point goes to, whether or not it reacts now.
    Selectable* SelectableAt(Vector2 screen) const;
    // The pointer is over a button or slider that would take a press.
    bool PointerOverInteractable() const;
    // The pointer is over any element that catches presses.
    bool PointerOverUI() const;
    // The element held down by the pointer, or null.
    Selectable* Pressed() const { return pressed; }
    // Ends a press without a click (the element was disabled or is going away).
    void Release(Selectable* selectable);

    // Applies the layout groups now; the frame does it before routing input and before drawing.
    void UpdateLayout();

    UIResources& Resources() { return resources; }
    Engine& GetEngine() const { return engine; }
    int LastDrawCalls() const { return lastDrawCalls; }

    void AfterInput() override;
    void RenderOverlay(SDL_Renderer* renderer, int width, int height) override;
    bool AppendOverlayStamp(std::vector<std::uint64_t>& stamp) override;
    void VisibleTexts(std::vector<std::string>& out) const override;

private:
    struct Item {
        Graphic* graphic;
        UISpace space;
        GroupEffect group;
    };
    struct Frame {
        std::vector<Item> items;  // in drawing order
        std::vector<Selectable*> selectables;
    };
    // Every canvas's graphics in drawing order. With `layout`, layout groups are applied on the way.
    Frame Collect(bool layout) const;
    // Every object's canvas (its first), in scene order; found again only when objects or canvases
    // came or went, so a frame does not look through every object of the scene.
    const std::vector<Canvas*>& Canvases() const;
    Selectable* SelectableAt(const Frame& frame, Vector2 screen) const;
    void Walk(SceneObject& object, const UISpace& parentSpace, GroupEffect group, bool root, bool layout,
              Frame& out) const;

    // The ad network's captions (titles, countdowns), drawn with the interface's fonts.
    SDL_Texture* AdLabel(const std::string& text);

    Engine& engine;
    bool active = false;
    mutable UIResources resources;
    SDL_Renderer* lastRenderer = nullptr;
    std::map<std::string, std::shared_ptr<Texture>> adLabelTextures;
    Selectable* pressed = nullptr;
    int lastDrawCalls = 0;
    mutable std::vector<Canvas*> canvases;
    mutable bool canvasesKnown = false;
    mutable std::uint64_t canvasesObjectsVersion = 0, canvasesGeneration = 0;
};

}  // namespace qe
