/*
 * Fills the RateUs caption on enabling; once share holds a text, only SetShareLocalization changes
 * it or the label from here.
 */
#include "Assets/Scripts/ScriptsCanvasUI/LocalizationRateUs.h"

#include "Assets/Scripts/ScriptsCanvasUI/LocalizationTexts.h"
#include "Engine/Core/Engine.h"
#include "Engine/UI/Text.h"

namespace qarvel {

void LocalizationRateUs::OnEnable() {
    ShowLocalizedCaption(shareText, share, LocalizedCaption::RateUs, engine().language, false);
}

void LocalizationRateUs::SetShareLocalization(const std::string& shareNew) {
    share = shareNew;
    if (shareText) shareText->text = share;
}

}  // namespace qarvel
