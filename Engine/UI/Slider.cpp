/*
 * Keeps a value within a range, shows it through the anchors of the fill and handle, and turns
 * pointer positions back into values. Code and drags both end in Set, which constrains, stores,
 * redraws and then notifies.
 */
#include "Engine/UI/Slider.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/SceneObject.h"
#include "Engine/UI/RectTransform.h"

namespace qe {

void Slider::Awake() {
    UpdateVisuals();
}

float Slider::Constrain(float v) const {
    // The bounds may be given in either order; std::clamp needs the lower one first.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    if (!std::isfinite(v)) return;  // nothing sensible to show; keep the value
    const float next = Constrain(v);
    if (next == value) return;
    value = next;
    // The visuals move before the listeners run, so a listener finds the handle already at the new
    // value.
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value);
}

void Slider::SetValue(float v) {
    Set(v, true);
}

void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::SetRange(float min, float max) {
    if (!std::isfinite(min) || !std::isfinite(max)) return;
    minValue = min;
    maxValue = max;
    Set(value, true);
    // Set returns early when the value is unchanged, yet its place may have moved: 5 sits at 0.5
    // in 0 to 10 but at 0.25 in 0 to 20.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers = whole;
    SetRange(minValue, maxValue);
}

float Slider::NormalizedValue() const {
    // An empty range would divide by zero.
    if (maxValue == minValue) return 0;
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
    if (!std::isfinite(t)) return;
    SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    if (fillRect) {
        fillRect->anchorMin.x = 0;
        fillRect->anchorMax.x = t;
    }
    if (handleRect) {
        handleRect->anchorMin.x = t;
        handleRect->anchorMax.x = t;
    }
}

void Slider::FollowPointer(Vector2 screen) {
    // The slide area is the handle's parent; without a handle, the slider itself.
    const SceneObject* area =
        handleRect && handleRect->gameObject ? handleRect->gameObject->Parent() : nullptr;
    const UISpace space = SpaceOf(area ? area : gameObject);
    if (!space.Valid()) return;
    const Rect r = space.ScreenRect();
    if (r.width <= 0) return;
    // If the handle's centre is at 200 and the press at 206, grabOffset is 6. Dragging to 256 over
    // an area starting at 100 and 300 wide gives (256 - 6 - 100) / 300 = 0.5.
    SetNormalizedValue((screen.x - grabOffset - r.x) / r.width);
}

void Slider::OnPress(Vector2 screen) {
    grabOffset = 0;
    if (handleRect) {
        const Rect h = handleRect->ScreenRect();
        if (h.Contains(screen)) grabOffset = screen.x - h.Center().x;
    }
    FollowPointer(screen);
}

void Slider::OnDrag(Vector2 screen) {
    FollowPointer(screen);
}

}  // namespace qe
