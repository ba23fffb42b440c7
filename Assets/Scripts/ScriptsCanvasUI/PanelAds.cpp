/*
 * Puts up a waiting overlay with its centre content and hides it again through a call scheduled by
 * name, unless something hides it sooner.
 */
#include "Assets/Scripts/ScriptsCanvasUI/PanelAds.h"

#include "Engine/Core/SceneObject.h"

namespace qarvel {

namespace {
constexpr float kSelfCloseSeconds = 3;
}

void PanelAds::Awake() {
    RegisterInvokable("HardClose", [this] { HardClose(); });
}

void PanelAds::OnEnable() {
    if (centerObjects) {
        centerObjects->SetActive(true);
    }
    Invoke("HardClose", kSelfCloseSeconds);
}

void PanelAds::OnDisable() {
    // A timer left running would close the next showing too early.
    CancelInvoke();
}

void PanelAds::HardClose() {
    gameObject->SetActive(false);
}

void PanelAds::HideCenterObjs() {
    if (centerObjects) {
        centerObjects->SetActive(false);
    }
}

}  // namespace qarvel
