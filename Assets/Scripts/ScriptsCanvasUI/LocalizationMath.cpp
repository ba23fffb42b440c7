/*
 * Shows the Math caption on enabling; textStr is chosen while empty and otherwise written to the
 * label again at each showing.
 */
#include "Assets/Scripts/ScriptsCanvasUI/LocalizationMath.h"

#include "Assets/Scripts/ScriptsCanvasUI/LocalizationTexts.h"
#include "Engine/Core/Engine.h"
#include "Engine/UI/Text.h"

namespace qarvel {

void LocalizationMath::OnEnable() {
    ShowLocalizedCaption(m_text, textStr, LocalizedCaption::Math, engine().language, true);
}

void LocalizationMath::SetLocalization(const std::string& textNew) {
    textStr = textNew;
    if (m_text) m_text->text = textStr;
}

}  // namespace qarvel
