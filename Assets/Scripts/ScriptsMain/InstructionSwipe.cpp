/*
 * Polls button 0 in every update and deactivates its own object on a press.
 */
#include "Assets/Scripts/ScriptsMain/InstructionSwipe.h"

#include "Engine/Core/Engine.h"
#include "Engine/Core/SceneObject.h"

namespace qarvel {

void InstructionSwipe::Update() {
    if (engine().input.GetMouseButtonDown(0)) {
        gameObject->SetActive(false);
    }
}

}  // namespace qarvel
