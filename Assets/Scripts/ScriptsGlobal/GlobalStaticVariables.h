#pragma once
// State that passes between scenes within one run of the application. Every field starts at its
// initial value once per process; scene changes never reset it.
#include <string>
#include <vector>

namespace qarvel {

struct GlobalStaticVariables {
    static inline const std::string levelsPrefs = "0" + std::string(199, '-');
    static inline const int starsEndlessCounterMax = 99999999;

    static inline bool tmpFirstGameStart = true;
    static inline bool tmpNextLevelUnlocked = false;
    static inline int tmpLastLevelPosition = -1;
    static inline bool tmpModeEndless = false;
    static inline int tmpLevelStartNumber = 0;
    static inline int tmpLevelEndNumber = 100;
    static inline int tmpLvlPack1ButtonPrevNextLastPageIdx = -1;
    static inline int tmpLvlPack2ButtonPrevNextLastPageIdx = -1;
    static inline bool tmpButtonNext = false;
    static inline bool tmpShowInstructionSwipeObjOnce = true;
    static inline std::vector<int> tmpHouseAdsOrder;
    static inline std::vector<int> tmpButtonsChangerOrder;
    static inline float timeCounterSeconds = 0;
    static inline bool timeToShowInterstitialAdOrRewardedAd = false;
    static inline int adTypeCounter = 2;
    static inline int bannerHouseAdSwitchCounter = 1;
    static inline int countersEventsCounter = 0;
    static inline bool countersEventsDoEvent = false;

    // Back to the initial values, as at the start of a new run (tests start each case this way).
    static void ResetForNewRun();
};

}  // namespace qarvel
