#pragma once
// State that passes between scenes within one run of the application. The fields live in RunState,
// which holds their initial values and resets them with the rest of the run; scene changes never
// reset them.
#include <string>
#include <vector>

#include "Assets/Scripts/ScriptsGlobal/RunState.h"

namespace qarvel {

struct GlobalStaticVariables {
    static inline const std::string levelsPrefs = "0" + std::string(199, '-');
    static inline const int starsEndlessCounterMax = 99999999;

    static inline bool& tmpFirstGameStart = runState.tmpFirstGameStart;
    static inline bool& tmpNextLevelUnlocked = runState.tmpNextLevelUnlocked;
    static inline int& tmpLastLevelPosition = runState.tmpLastLevelPosition;
    static inline bool& tmpModeEndless = runState.tmpModeEndless;
    static inline int& tmpLevelStartNumber = runState.tmpLevelStartNumber;
    static inline int& tmpLevelEndNumber = runState.tmpLevelEndNumber;
    static inline int& tmpLvlPack1ButtonPrevNextLastPageIdx = runState.tmpLvlPack1ButtonPrevNextLastPageIdx;
    static inline int& tmpLvlPack2ButtonPrevNextLastPageIdx = runState.tmpLvlPack2ButtonPrevNextLastPageIdx;
    static inline bool& tmpButtonNext = runState.tmpButtonNext;
    static inline bool& tmpShowInstructionSwipeObjOnce = runState.tmpShowInstructionSwipeObjOnce;
    static inline std::vector<int>& tmpHouseAdsOrder = runState.tmpHouseAdsOrder;
    static inline std::vector<int>& tmpButtonsChangerOrder = runState.tmpButtonsChangerOrder;
    static inline float& timeCounterSeconds = runState.timeCounterSeconds;
    static inline bool& timeToShowInterstitialAdOrRewardedAd = runState.timeToShowInterstitialAdOrRewardedAd;
    static inline int& adTypeCounter = runState.adTypeCounter;
    static inline int& bannerHouseAdSwitchCounter = runState.bannerHouseAdSwitchCounter;
    static inline int& countersEventsCounter = runState.countersEventsCounter;
    static inline bool& countersEventsDoEvent = runState.countersEventsDoEvent;
};

}  // namespace qarvel
