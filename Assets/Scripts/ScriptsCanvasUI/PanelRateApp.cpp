/*
 * Hides the ad banners as the prompt opens; closing only hides the prompt, so the banners stay
 * away until other code shows them.
 */
#include "Assets/Scripts/ScriptsCanvasUI/PanelRateApp.h"

#include "Assets/Scripts/ScriptsGlobal/AdManager.h"
#include "Assets/Scripts/ScriptsGlobal/ClickSound.h"
#include "Engine/Core/SceneObject.h"

namespace qarvel {

void PanelRateApp::OnEnable() {
    if (AdManager::instance) AdManager::instance->HideAllBanners();
}

void PanelRateApp::ButtonClosePanelRateApp() {
    PlayClickSound();
    gameObject->SetActive(false);
}

}  // namespace qarvel
