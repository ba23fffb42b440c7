/*
 * Turns anchors, pivot, offset and size into rectangles and carries them down the tree to screen
 * pixels. SpaceOf climbs to the nearest canvas and applies ChildSpace on the way back down, while
 * SetScreenPosition runs the mapping in reverse.
 */
#include "Engine/UI/RectTransform.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Canvas.h"

namespace qe {

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    anchorMin = min;
    anchorMax = max;
}

void RectTransform::Pin(Vector2 anchorAndPivot, Vector2 offset, Vector2 size) {
    anchorMin = anchorMax = pivot = anchorAndPivot;
    anchoredPosition = offset;
    sizeDelta = size;
}

// With left 10 and right 30 in a parent 200 wide, the position is -10 and the sizeDelta -40: the
// width is 160 around x 90, so it spans 10 to 170.
void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    // With the pivot at the centre, the offsets split between position and size.
    anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
    sizeDelta = {-(left + right), -(bottom + top)};
}

Vector2 RectTransform::AnchorReference(const Rect& parent) const {
    // With spread anchors the reference lies between them in proportion to the pivot; with equal
    // anchors it is the anchor itself.
    const float ax = anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x;
    const float ay = anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y;
    return {parent.x + parent.width * ax, parent.y + parent.height * ay};
}

Rect RectTransform::RectIn(const Rect& parent) const {
    const float w = (anchorMax.x - anchorMin.x) * parent.width + sizeDelta.x;
    const float h = (anchorMax.y - anchorMin.y) * parent.height + sizeDelta.y;
    const Vector2 at = AnchorReference(parent) + anchoredPosition;
    return {at.x - pivot.x * w, at.y - pivot.y * h, w, h};
}

UISpace ChildSpace(const UISpace& parent, const SceneObject& child) {
    // A canvas starts a fresh space and ignores the parent's, so a nested canvas also fills the
    // whole screen.
    if (auto* canvas = child.GetComponent<Canvas>()) {
        UISpace s;
        s.canvas = canvas;
        s.canvasScale = canvas->Scale();
        s.rect = canvas->CanvasRect();
        s.toScreen = {s.canvasScale, s.canvasScale, 0, 0};
        return s;
    }
    const auto* rt = child.GetComponent<RectTransform>();
    if (!rt || !parent.Valid()) return parent;
    UISpace s = parent;
    s.rect = rt->RectIn(parent.rect);
    const Vector3 scale = child.transform().localScale;
    // The local scale goes into the mapping only. The rectangle keeps its unscaled size, so
    // children are laid out as if there were no scale.
    if (scale.x != 1 || scale.y != 1) {
        const Vector2 pivotPoint{s.rect.x + rt->pivot.x * s.rect.width,
                                 s.rect.y + rt->pivot.y * s.rect.height};
        s.toScreen = parent.toScreen.Then(UIMapping::ScaleAbout(pivotPoint, scale.x, scale.y));
    }
    return s;
}

UISpace SpaceOf(const SceneObject* object) {
    if (!object) return {};
    if (object->GetComponent<Canvas>()) return ChildSpace({}, *object);
    return ChildSpace(SpaceOf(object->Parent()), *object);
}

UISpace RectTransform::Space() const {
    return SpaceOf(gameObject);
}

Rect RectTransform::ScreenRect() const {
    UISpace s = Space();
    return s.Valid() ? s.ScreenRect() : Rect{};
}

void RectTransform::SetScreenPosition(Vector2 screenPixels) {
    UISpace parent = SpaceOf(gameObject ? gameObject->Parent() : nullptr);
    // A null gameObject yields an invalid parent space, so the first test must come before the
    // second, which dereferences it.
    if (!parent.Valid() || gameObject->GetComponent<Canvas>()) return;
    const Vector2 local = parent.toScreen.Inverse(screenPixels);
    anchoredPosition = local - AnchorReference(parent.rect);
}

}  // namespace qe
