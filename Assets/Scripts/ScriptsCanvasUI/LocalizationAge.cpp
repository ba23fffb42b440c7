/*
 * Fills the Age caption on enabling; once age holds a text, including one given to
 * SetShareLocalization, later showings leave the label alone.
 */
#include "Assets/Scripts/ScriptsCanvasUI/LocalizationAge.h"

#include "Assets/Scripts/ScriptsCanvasUI/LocalizationTexts.h"
#include "Engine/Core/Engine.h"
#include "Engine/UI/Text.h"

namespace qarvel {

void LocalizationAge::OnEnable() {
    ShowLocalizedCaption(ageText, age, LocalizedCaption::Age, engine().language, false);
}

void LocalizationAge::SetShareLocalization(const std::string& shareNew) {
    age = shareNew;
    if (ageText) ageText->text = age;
}

}  // namespace qarvel
