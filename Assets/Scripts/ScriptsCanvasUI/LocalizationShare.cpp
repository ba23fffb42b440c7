/*
 * Shows the Share caption on enabling; SetShareLocalization replaces the stored text, so later
 * showings put the new one back.
 */
#include "Assets/Scripts/ScriptsCanvasUI/LocalizationShare.h"

#include "Assets/Scripts/ScriptsCanvasUI/LocalizationTexts.h"
#include "Engine/Core/Engine.h"
#include "Engine/UI/Text.h"

namespace qarvel {

void LocalizationShare::OnEnable() {
    ShowLocalizedCaption(shareText, share, LocalizedCaption::Share, engine().language, true);
}

void LocalizationShare::SetShareLocalization(const std::string& shareNew) {
    share = shareNew;
    if (shareText) shareText->text = share;
}

}  // namespace qarvel
