/*
 * Raises press and click events, testing interactability afresh for each.
 */
#include "Engine/UI/Button.h"

namespace qe {

void Button::OnPress(Vector2 /*screen*/) {
    if (IsInteractable()) onPointerDown.Invoke();
}

void Button::OnRelease(Vector2 /*screen*/, bool inside) {
    // Releasing outside gives no click.
    if (inside && IsInteractable()) onClick.Invoke();
}

}  // namespace qe
