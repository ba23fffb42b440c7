/*
 * Fills the ShareWithFriends caption on enabling while share is empty; later showings neither
 * choose again nor write to the label.
 */
#include "Assets/Scripts/ScriptsCanvasUI/LocalizationShareWithFriends.h"

#include "Assets/Scripts/ScriptsCanvasUI/LocalizationTexts.h"
#include "Engine/Core/Engine.h"
#include "Engine/UI/Text.h"

namespace qarvel {

void LocalizationShareWithFriends::OnEnable() {
    ShowLocalizedCaption(shareText, share, LocalizedCaption::ShareWithFriends, engine().language, false);
}

void LocalizationShareWithFriends::SetShareLocalization(const std::string& shareNew) {
    share = shareNew;
    if (shareText) shareText->text = share;
}

}  // namespace qarvel
