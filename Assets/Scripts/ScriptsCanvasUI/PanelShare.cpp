/*
 * Clears the banners off the screen when the prompt opens and leaves them off when it closes;
 * showing them again is for other code.
 */
#include "Assets/Scripts/ScriptsCanvasUI/PanelShare.h"

#include "Assets/Scripts/ScriptsGlobal/AdManager.h"
#include "Assets/Scripts/ScriptsGlobal/ClickSound.h"
#include "Engine/Core/SceneObject.h"

namespace qarvel {

void PanelShare::OnEnable() {
    if (AdManager::instance) AdManager::instance->HideAllBanners();
}

void PanelShare::ButtonClosePanelShare() {
    PlayClickSound();
    gameObject->SetActive(false);
}

}  // namespace qarvel
