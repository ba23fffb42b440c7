/*
 * Shows the Flashlight caption on enabling; a text given to SetLocalization replaces the stored
 * one and is what later showings put back.
 */
#include "Assets/Scripts/ScriptsCanvasUI/LocalizationFlashlight.h"

#include "Assets/Scripts/ScriptsCanvasUI/LocalizationTexts.h"
#include "Engine/Core/Engine.h"
#include "Engine/UI/Text.h"

namespace qarvel {

void LocalizationFlashlight::OnEnable() {
    ShowLocalizedCaption(m_text, textStr, LocalizedCaption::Flashlight, engine().language, true);
}

void LocalizationFlashlight::SetLocalization(const std::string& textNew) {
    textStr = textNew;
    if (m_text) m_text->text = textStr;
}

}  // namespace qarvel
