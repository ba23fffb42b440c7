#pragma once
// The part buttons and sliders share: whether they react, the look of their graphic while pressed or
// disabled, and the pointer notices the interface system sends them.
#include "Engine/Core/Component.h"
#include "Engine/Core/MathTypes.h"

namespace qe {

class Graphic;

class Selectable : public Component {
public:
    bool interactable = true;
    // The graphic that shows the state; the graphic on this object when not set.
    Graphic* targetGraphic = nullptr;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // Interactable itself, enabled on an active object, and under no group that is not interactable.
    bool IsInteractable() const;
    // Held down by the pointer (which may have wandered off it since).
    bool IsPressed() const { return pressed; }
    Graphic* TargetGraphic() const;
    // Sets the target graphic's tint for the current state.
    void UpdateLook();

    void OnDisable() override;

protected:
    // Pointer notices, in screen pixels (origin bottom-left).
    virtual void OnPress(Vector2 /*screen*/) {}
    virtual void OnDrag(Vector2 /*screen*/) {}
    // `inside`: the release is over this element, with nothing else on top.
    virtual void OnRelease(Vector2 /*screen*/, bool /*inside*/) {}

private:
    bool pressed = false;
    bool pointerInside = false;
    friend class UISystem;
};

}  // namespace qe
