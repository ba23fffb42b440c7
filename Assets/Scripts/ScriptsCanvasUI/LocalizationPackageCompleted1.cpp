/*
 * Fills the PackageCompleted1 caption on enabling while textStr is empty; once it holds a text,
 * showing the label again does not write to it.
 */
#include "Assets/Scripts/ScriptsCanvasUI/LocalizationPackageCompleted1.h"

#include "Assets/Scripts/ScriptsCanvasUI/LocalizationTexts.h"
#include "Engine/Core/Engine.h"
#include "Engine/UI/Text.h"

namespace qarvel {

void LocalizationPackageCompleted1::OnEnable() {
    ShowLocalizedCaption(m_text, textStr, LocalizedCaption::PackageCompleted1, engine().language, false);
}

void LocalizationPackageCompleted1::SetLocalization(const std::string& textNew) {
    textStr = textNew;
    if (m_text) m_text->text = textStr;
}

}  // namespace qarvel
