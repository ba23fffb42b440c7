#pragma once
// Where an interface element sits: anchors in its parent's rectangle (0..1 each way, y up), a pivot,
// the pivot's offset from the anchors and the size beyond the anchors' span, all in canvas units.
// Equal anchors pin a corner, an edge or the centre; spread anchors stretch with the parent. The
// object's local scale scales the element (and its children) about its pivot; the transform's
// position and rotation play no part.
#include "Engine/Core/Component.h"
#include "Engine/UI/UIGeometry.h"

namespace qe {

class Canvas;
class SceneObject;

// The rectangle an element lays its children in, and how that space maps onto screen pixels.
struct UISpace {
    Rect rect;
    UIMapping toScreen;
    Canvas* canvas = nullptr;  // null: the object is not under any canvas
    float canvasScale = 1;     // canvas units to pixels, without the elements' own scales

    bool Valid() const { return canvas != nullptr; }
    Rect ScreenRect() const { return toScreen.Apply(rect); }
    // The elements' own scales on top of the canvas scale (1 for an unscaled element).
    float ElementScaleX() const { return canvasScale != 0 ? toScreen.scaleX / canvasScale : 1; }
    float ElementScaleY() const { return canvasScale != 0 ? toScreen.scaleY / canvasScale : 1; }
};

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{};
    Vector2 sizeDelta{100, 100};

    // Shorthands for the usual placements.
    void SetAnchors(Vector2 min, Vector2 max);
    // Pins the element to one anchor point with the pivot there too, at an offset, with a size.
    void Pin(Vector2 anchorAndPivot, Vector2 offset, Vector2 size);
    // Stretches over the parent with these insets from its left, bottom, right and top edges.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // The rectangle this element takes inside a parent rectangle (both in the parent's units).
    Rect RectIn(const Rect& parent) const;
    // The point of the parent's rectangle the pivot is measured from.
    Vector2 AnchorReference(const Rect& parent) const;

    // This element's space: its rectangle and mapping to the screen.
    UISpace Space() const;
    // Its rectangle in screen pixels (origin bottom-left); empty when not under a canvas.
    Rect ScreenRect() const;
    // Moves the element so that its pivot lands on a screen pixel (origin bottom-left, y up): labels
    // that follow the finger.
    void SetScreenPosition(Vector2 screenPixels);
    void SetScreenPosition(Vector3 screenPixels) { SetScreenPosition(screenPixels.xy()); }
};

// The space an object lays its children in: its canvas's screen for a canvas, its rectangle for an
// element, its parent's space for an object without a rectangle.
UISpace SpaceOf(const SceneObject* object);
// The same for a child placed with `rect` under a parent space (no lookups; used by tree walks).
UISpace ChildSpace(const UISpace& parent, const SceneObject& child);

}  // namespace qe
