/*
 * Turns a press on one of a page of age buttons into a stored age. The page number is the shared
 * state: the arrow buttons move it within 1 to maxAgePage, and both the labels and GetAge compute
 * from it, so label and stored age agree. An answer also sets the PanelGenderAndAge flag in the
 * preferences, then hides the panel.
 */
#include "Assets/Scripts/ScriptsCanvasUI/PanelGenderAndAge.h"

#include <string>

#include "Assets/Scripts/ScriptsGlobal/ClickSound.h"
#include "Assets/Scripts/ScriptsGlobal/PrefsKeys.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/UI/Text.h"

namespace qarvel {

void PanelGenderAndAge::OnEnable() {
    qe::PlayerPrefs& prefs = engine().prefs();
    prefs.SetString(PrefsKeys::PlayerConsent, "true");
    prefs.Save();
    AgeSelectReset();
    UpdateTextAges();
}

void PanelGenderAndAge::ButtonAgesPrevious() {
    PlayClickSound();
    --agePage;
    if (nextObj) nextObj->SetActive(true);
    if (agePage <= 1) {
        agePage = 1;
        if (previousObj) previousObj->SetActive(false);
    }
    UpdateTextAges();
}

void PanelGenderAndAge::ButtonAgesNext() {
    PlayClickSound();
    ++agePage;
    if (previousObj) previousObj->SetActive(true);
    if (agePage >= maxAgePage) {
        agePage = maxAgePage;
        if (nextObj) nextObj->SetActive(false);
    }
    UpdateTextAges();
}

void PanelGenderAndAge::ButtonAge(int idx) {
    PlayClickSound();
    qe::PlayerPrefs& prefs = engine().prefs();
    const int age = GetAge(idx);
    prefs.SetInt(PrefsKeys::PlayerAge, age);
    prefs.Save();
    if (age >= kConsentMinAge) {
        if (panelConsentObj) panelConsentObj->SetActive(true);
    } else {
        prefs.SetString(PrefsKeys::PlayerConsent, "false");
        prefs.Save();
    }
    prefs.SetInt(PrefsKeys::PanelGenderAndAge, 1);
    prefs.Save();
    gameObject->SetActive(false);
}

int PanelGenderAndAge::GetAge(int idx) const {
    // Places count from 1: with 15 items a page, place 3 on page 2 gives 3 + 15 = 18.
    return idx + (agePage - 1) * agePageItems;
}

void PanelGenderAndAge::AgeSelectReset() {
    if (previousObj) previousObj->SetActive(false);
    if (nextObj) nextObj->SetActive(true);
    agePage = 1;
}

void PanelGenderAndAge::UpdateTextAges() {
    const int lastAge = agePageItems * maxAgePage;
    for (size_t i = 0; i < ageTexts.size(); ++i) {
        if (!ageTexts[i]) continue;
        // The vector counts from 0, hence the + 1: on page 6 the last label is 75 + 14 + 1 = 90,
        // shown as "90+".
        const int number = agePageItems * (agePage - 1) + static_cast<int>(i) + 1;
        ageTexts[i]->text = std::to_string(number) + (number == lastAge ? "+" : "");
    }
}

}  // namespace qarvel
