#pragma once
// A value between a minimum and a maximum, chosen by dragging along the slider from left to right.
// onValueChanged fires whenever the value changes, from a drag or from code, and never when it is
// set to the value it already has. With wholeNumbers the value is always rounded to an integer.
//
// The fill grows from the left edge of its parent to the value; the handle sits at the value within
// its parent, the slide area. A press on the handle drags it from where it was taken; a press
// elsewhere jumps to that point first.
#include "Engine/UI/Selectable.h"
#include "Engine/UI/UIEvent.h"

namespace qe {

class RectTransform;

class Slider : public Selectable {
public:
    RectTransform* fillRect = nullptr;
    RectTransform* handleRect = nullptr;
    UIEvent<float> onValueChanged;

    float MinValue() const { return minValue; }
    float MaxValue() const { return maxValue; }
    bool WholeNumbers() const { return wholeNumbers; }
    // Changing the range or rounding keeps the value inside it (which may count as a change).
    void SetRange(float min, float max);
    void SetWholeNumbers(bool whole);

    float Value() const { return value; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // 0 at the minimum, 1 at the maximum.
    float NormalizedValue() const;
    void SetNormalizedValue(float t);

    void Awake() override;

protected:
    void OnPress(Vector2 screen) override;
    void OnDrag(Vector2 screen) override;

private:
    float Constrain(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void FollowPointer(Vector2 screen);

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    float value = 0;
    float grabOffset = 0;  // pointer x minus handle centre x, in pixels, at the press
};

}  // namespace qe
