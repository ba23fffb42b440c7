#pragma once
// The flashlight game's caption in the device's language, chosen when the label is first shown
// and put back on it every time it shows again.
#include <string>

#include "Engine/Core/Component.h"

namespace qe {
class Text;
}

namespace qarvel {

class LocalizationFlashlight : public qe::Component {
public:
    qe::Text* m_text = nullptr;  // the label it fills (set with the scene)
    std::string textStr;         // the chosen text, empty until the first showing

    void OnEnable() override;
    void SetLocalization(const std::string& textNew);
};

}  // namespace qarvel
