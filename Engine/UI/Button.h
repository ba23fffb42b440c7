#pragma once
// A pressable element. onClick fires when the pointer is released over the button after the press
// began on it; onPointerDown fires as the press begins. Neither fires while it is not interactable.
#include "Engine/UI/Selectable.h"
#include "Engine/UI/UIEvent.h"

namespace qe {

class Button : public Selectable {
public:
    UIEvent<> onClick;
    UIEvent<> onPointerDown;

protected:
    void OnPress(Vector2 screen) override;
    void OnRelease(Vector2 screen, bool inside) override;
};

}  // namespace qe
