#pragma once
// Everything the game keeps for the whole run of the application, in one place, with the values a
// run starts with. The classes that name these fields (GlobalStaticVariables, PlatformController,
// the single instances, the start options) reach them through references into `runState`, so one
// Reset puts every one of them back as at the start of a new run: the app calls it at start, every
// test fixture before each case.
#include <string>
#include <vector>

namespace qarvel {

class AdManager;
class SoundManager;

struct RunState {
    // --- passed between scenes (GlobalStaticVariables)
    bool tmpFirstGameStart = true;
    bool tmpNextLevelUnlocked = false;
    int tmpLastLevelPosition = -1;
    bool tmpModeEndless = false;
    int tmpLevelStartNumber = 0;
    int tmpLevelEndNumber = 100;
    int tmpLvlPack1ButtonPrevNextLastPageIdx = -1;
    int tmpLvlPack2ButtonPrevNextLastPageIdx = -1;
    bool tmpButtonNext = false;
    bool tmpShowInstructionSwipeObjOnce = true;
    std::vector<int> tmpHouseAdsOrder;
    std::vector<int> tmpButtonsChangerOrder;
    float timeCounterSeconds = 0;
    bool timeToShowInterstitialAdOrRewardedAd = false;
    int adTypeCounter = 2;
    int bannerHouseAdSwitchCounter = 1;
    int countersEventsCounter = 0;
    bool countersEventsDoEvent = false;

    // --- endless mode (PlatformController): table positions not yet used, courses since the last one
    std::vector<int> someOriginalLevelsIndexes;
    int someOriginalLevelsCounter = -1;

    // --- the single instances that survive scene loads
    SoundManager* soundManager = nullptr;
    AdManager* adManager = nullptr;

    // --- a development start straight into a course or endless mode skips the start-up scene
    bool startsInCourse = false;

    // --- the connectivity checker is made once a run
    bool internetCheckerControllerCreated = false;

    // --- where the game looks online: settings that the command line or the settings file may replace
    // (tests point them at loopback)
    std::vector<std::string> probeAddresses = {"https://www.google.com/", "https://www.bing.com/",
                                               "https://www.facebook.com/", "https://www.wikipedia.org/"};
    std::string houseAdsListAddress = "https://qarvel.example/houseads/list.txt";
    std::string houseAdsPictureBase = "https://qarvel.example/houseads/";

    bool operator==(const RunState&) const = default;

    // Back to the values above, as at the start of a new run.
    static void Reset();
};

// The state of this process's run; the only one.
inline RunState runState;

inline void RunState::Reset() {
    runState = RunState{};
}

}  // namespace qarvel
