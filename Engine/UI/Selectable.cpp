/*
 * Decides whether an element reacts and tints its graphic to match. UpdateLook reads the pressed
 * and pointerInside flags, which OnDisable clears.
 */
#include "Engine/UI/Selectable.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/UISystem.h"

namespace qe {

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && GroupEffectAt(gameObject).interactable;
}

Graphic* Selectable::TargetGraphic() const {
    if (targetGraphic) return targetGraphic;
    return gameObject ? gameObject->GetComponent<Graphic>() : nullptr;
}

void Selectable::UpdateLook() {
    Graphic* g = TargetGraphic();
    if (!g) return;
    if (!IsInteractable())
        g->tint = disabledColor;
    else if (pressed && pointerInside)
        g->tint = pressedColor;
    else
        g->tint = normalColor;
}

void Selectable::OnDisable() {
    // A press on an element that goes away ends without a click.
    if (UISystem* ui = UISystem::Find(engine())) ui->Release(this);
    pressed = pointerInside = false;
    // The tint is set directly because UpdateLook would choose disabledColor for an element that
    // is not enabled. The shared graphic is thus left in its normal colour.
    if (Graphic* g = TargetGraphic()) g->tint = normalColor;
}

}  // namespace qe
