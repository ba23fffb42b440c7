#pragma once
// The connectivity overlay's message about the internet, in the device's language, looked up once.
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Platform/Language.h"

namespace qe {
class Text;
}

namespace qarvel {

class LocalizationInternet : public qe::Component {
public:
    qe::Text* txtText = nullptr;
    std::string txtString;

    void OnEnable() override;
    // Reverses the order of the text's characters (right-to-left captions are stored in logical order).
    static std::string Reverse(const std::string& s);
    void SetShareLocalization(const std::string& shareNew);

    // The message for a language, as stored (before any reversal).
    static std::string TextFor(qe::Language language);
};

}  // namespace qarvel
