#pragma once
// The age panel's caption in the device's language, chosen when the label is first shown.
#include <string>

#include "Engine/Core/Component.h"

namespace qe {
class Text;
}

namespace qarvel {

class LocalizationAge : public qe::Component {
public:
    qe::Text* ageText = nullptr;  // the label it fills (set with the scene)
    std::string age;              // the chosen text, empty until the first showing

    void OnEnable() override;
    void SetShareLocalization(const std::string& shareNew);
};

}  // namespace qarvel
