/*
 * Fills the QarvelGames caption, a two-line text in most languages, on enabling; a textStr that is
 * already set stops the choice.
 */
#include "Assets/Scripts/ScriptsCanvasUI/LocalizationQarvelGames.h"

#include "Assets/Scripts/ScriptsCanvasUI/LocalizationTexts.h"
#include "Engine/Core/Engine.h"
#include "Engine/UI/Text.h"

namespace qarvel {

void LocalizationQarvelGames::OnEnable() {
    ShowLocalizedCaption(m_text, textStr, LocalizedCaption::QarvelGames, engine().language, false);
}

void LocalizationQarvelGames::SetLocalization(const std::string& textNew) {
    textStr = textNew;
    if (m_text) m_text->text = textStr;
}

}  // namespace qarvel
