#pragma once
// The settings panel the menu's settings button opens: the master volume on a slider (ten steps),
// the sound-on or sound-off icon beside it, and, for players older than 15, the button to the
// ad-consent panel. The banners stay hidden while it is open.
#include "Engine/Core/Component.h"
#include "Engine/Render/Procedural/Icons.h"

namespace qe {
class SceneObject;
class Slider;
class UIImage;
}  // namespace qe

namespace qarvel {

class PanelSettings : public qe::Component {
public:
    static constexpr float kClickVolume = 0.55f;
    // The slider shows ten times the volume.
    static constexpr float kSliderScale = 10.0f;
    static constexpr int kConsentMinAge = 16;

    qe::Slider* sliderSoundVolume = nullptr;
    qe::UIImage* sliderButtonSoundImg = nullptr;
    qe::Procedural::IconId sliderButtonSoundOnSpr = qe::Procedural::IconId::SoundOn;
    qe::Procedural::IconId sliderButtonSoundOffSpr = qe::Procedural::IconId::SoundOff;
    qe::SceneObject* buttonConsentObj = nullptr;
    qe::SceneObject* panelConsentObj = nullptr;

    void OnEnable() override;

    // Bound to the slider's value-changed event.
    void SliderCurrentSoundVolume();
    void ButtonConsent();
    void ButtonClosePanel();
    void ClickSound();

private:
    void ShowSoundIcon(bool on);
};

}  // namespace qarvel
