#pragma once
// A fixed caption put on a label whenever the label's object is shown (the alternative buttons'
// captions); a localized label on the same text can take its place later.
#include <string>

#include "Engine/Core/Component.h"

namespace qe {
class Text;
}

namespace qarvel {

class ButtonsChangerText : public qe::Component {
public:
    qe::Text* m_text = nullptr;
    std::string m_textStr;

    void OnEnable() override;
};

}  // namespace qarvel
