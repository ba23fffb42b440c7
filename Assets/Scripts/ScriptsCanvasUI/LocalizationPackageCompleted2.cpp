/*
 * Fills the PackageCompleted2 caption on enabling; a text given to SetLocalization beforehand is
 * kept, since only an empty textStr is filled from the table.
 */
#include "Assets/Scripts/ScriptsCanvasUI/LocalizationPackageCompleted2.h"

#include "Assets/Scripts/ScriptsCanvasUI/LocalizationTexts.h"
#include "Engine/Core/Engine.h"
#include "Engine/UI/Text.h"

namespace qarvel {

void LocalizationPackageCompleted2::OnEnable() {
    ShowLocalizedCaption(m_text, textStr, LocalizedCaption::PackageCompleted2, engine().language, false);
}

void LocalizationPackageCompleted2::SetLocalization(const std::string& textNew) {
    textStr = textNew;
    if (m_text) m_text->text = textStr;
}

}  // namespace qarvel
