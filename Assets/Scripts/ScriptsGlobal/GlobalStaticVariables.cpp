/*
 * Writes the starting values back through the references into runState, for the fields that pass
 * between scenes and nothing else; the endless-mode positions, the single instances and the online
 * addresses in the same struct keep what they hold.
 */
#include "Assets/Scripts/ScriptsGlobal/GlobalStaticVariables.h"

namespace qarvel {

void GlobalStaticVariables::ResetForNewRun() {
    tmpFirstGameStart = true;
    tmpNextLevelUnlocked = false;
    tmpLastLevelPosition = -1;
    tmpModeEndless = false;
    tmpLevelStartNumber = 0;
    tmpLevelEndNumber = 100;
    tmpLvlPack1ButtonPrevNextLastPageIdx = -1;
    tmpLvlPack2ButtonPrevNextLastPageIdx = -1;
    tmpButtonNext = false;
    tmpShowInstructionSwipeObjOnce = true;
    tmpHouseAdsOrder.clear();
    tmpButtonsChangerOrder.clear();
    timeCounterSeconds = 0;
    timeToShowInterstitialAdOrRewardedAd = false;
    adTypeCounter = 2;
    bannerHouseAdSwitchCounter = 1;
    countersEventsCounter = 0;
    countersEventsDoEvent = false;
}

}  // namespace qarvel
