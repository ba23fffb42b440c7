/*
 * Keeps the slider, the sound icon, the sound manager, the audio mixer and the stored preference
 * at one volume. Opening the panel loads the preference into the slider; from there
 * SliderCurrentSoundVolume carries each change out to the rest, dividing by kSliderScale. Opening
 * also takes the banners down and closing puts one back.
 */
#include "Assets/Scripts/ScriptsCanvasUI/PanelSettings.h"

#include "Assets/Scripts/ScriptsGlobal/AdManager.h"
#include "Assets/Scripts/ScriptsGlobal/PrefsKeys.h"
#include "Assets/Scripts/ScriptsGlobal/SoundManager.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/UIImage.h"

namespace qarvel {

namespace {
constexpr float kDefaultVolume = 0.7f;
}  // namespace

void PanelSettings::OnEnable() {
    qe::PlayerPrefs& prefs = engine().prefs();
    if (sliderSoundVolume) {
        // A change of value runs SliderCurrentSoundVolume through the slider's event.
        sliderSoundVolume->SetValue(prefs.GetFloat(PrefsKeys::SoundVolume, kDefaultVolume) * kSliderScale);
        // When the value did not change the event stays silent; the icon must still match it.
        ShowSoundIcon(sliderSoundVolume->Value() != 0);
    }
    // An age never stored reads as 0, so the button is hidden then too.
    if (buttonConsentObj && prefs.GetInt(PrefsKeys::PlayerAge, 0) < kConsentMinAge) {
        buttonConsentObj->SetActive(false);
    }
    if (AdManager::instance) AdManager::instance->HideAllBanners();
}

void PanelSettings::SliderCurrentSoundVolume() {
    SoundManager* sounds = SoundManager::instance;
    if (!sounds || !sliderSoundVolume) return;
    // A slider at 3 gives a volume of 0.3; with no preference stored, 0.7 puts the slider at 7.
    const float value = sliderSoundVolume->Value();
    const float volume = value / kSliderScale;
    sounds->volume = volume;
    engine().prefs().SetFloat(PrefsKeys::SoundVolume, volume);
    engine().audio().SetMasterVolume(volume);
    // Zero is the muted state: it clears soundOn and makes no click.
    if (value != 0) {
        ShowSoundIcon(true);
        sounds->soundOn = true;
        ClickSound();
    } else {
        ShowSoundIcon(false);
        sounds->soundOn = false;
    }
}

void PanelSettings::ButtonConsent() {
    ClickSound();
    if (panelConsentObj) panelConsentObj->SetActive(true);
}

void PanelSettings::ButtonClosePanel() {
    ClickSound();
    // Only the adaptive banner returns; the medium rectangle stays hidden.
    if (AdManager::instance) AdManager::instance->ShowBannerAdaptiveAd();
    gameObject->SetActive(false);
}

void PanelSettings::ClickSound() {
    if (SoundManager::instance) SoundManager::instance->Play("click", kClickVolume, 1);
}

void PanelSettings::ShowSoundIcon(bool on) {
    if (sliderButtonSoundImg)
        sliderButtonSoundImg->icon = on ? sliderButtonSoundOnSpr : sliderButtonSoundOffSpr;
}

}  // namespace qarvel
