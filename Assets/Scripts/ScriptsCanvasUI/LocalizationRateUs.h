#pragma once
// The rate caption in the device's language, chosen when the label is first shown.
#include <string>

#include "Engine/Core/Component.h"

namespace qe {
class Text;
}

namespace qarvel {

class LocalizationRateUs : public qe::Component {
public:
    qe::Text* shareText = nullptr;  // the label it fills (set with the scene)
    std::string share;              // the chosen text, empty until the first showing

    void OnEnable() override;
    void SetShareLocalization(const std::string& shareNew);
};

}  // namespace qarvel
