#pragma once
// The share caption in the device's language, chosen when the label is first shown
// and put back on it every time it shows again.
#include <string>

#include "Engine/Core/Component.h"

namespace qe {
class Text;
}

namespace qarvel {

class LocalizationShare : public qe::Component {
public:
    qe::Text* shareText = nullptr;  // the label it fills (set with the scene)
    std::string share;              // the chosen text, empty until the first showing

    void OnEnable() override;
    void SetShareLocalization(const std::string& shareNew);
};

}  // namespace qarvel
