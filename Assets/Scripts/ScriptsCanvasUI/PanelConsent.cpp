/*
 * Keeps the two radio marks opposite through one helper, Tick, which opening and both pointer-down
 * handlers share. The answer lives in the preferences as the text "true" or "false"; any other
 * text stored there reads as no when the panel opens.
 */
#include "Assets/Scripts/ScriptsCanvasUI/PanelConsent.h"

#include "Assets/Scripts/ScriptsGlobal/ClickSound.h"
#include "Assets/Scripts/ScriptsGlobal/PrefsKeys.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Storage/PlayerPrefs.h"

namespace qarvel {

void PanelConsent::OnEnable() {
    // Without a stored answer the no choice is ticked.
    Tick(engine().prefs().GetString(PrefsKeys::PlayerConsent, "") == "true");
}

void PanelConsent::ButtonConsentYesPointerDown() {
    Tick(true);
}

void PanelConsent::ButtonConsentNoPointerDown() {
    Tick(false);
}

void PanelConsent::ButtonConsent(bool consentYesNo) {
    PlayClickSound();
    qe::PlayerPrefs& prefs = engine().prefs();
    // The ad manager compares with exactly "true", so the spelling must stay.
    prefs.SetString(PrefsKeys::PlayerConsent, consentYesNo ? "true" : "false");
    prefs.Save();
    gameObject->SetActive(false);
}

void PanelConsent::Tick(bool yes) {
    if (radioButtonYesObj) radioButtonYesObj->SetActive(yes);
    if (radioButtonNoObj) radioButtonNoObj->SetActive(!yes);
}

}  // namespace qarvel
