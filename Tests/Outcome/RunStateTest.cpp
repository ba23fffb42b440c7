// The run-wide state: one reset puts every field back as a new run of the application starts,
// whichever class names it.
#include <gtest/gtest.h>

#include "Assets/Scripts/ScriptsGlobal/RunState.h"
#include "Tests/Outcome/OutcomeGame.h"

namespace qarvel {
namespace {

using outcometest::OutcomeGame;
using outcometest::Prog;

// Every run-wide field through the name the game uses for it, as a new run starts it.
// `expected` is the whole state to compare with: a fresh one, or the offline one every test starts from.
void ExpectStartOfRun(const RunState& expected) {
    using G = GlobalStaticVariables;
    EXPECT_TRUE(G::tmpFirstGameStart);
    EXPECT_FALSE(G::tmpNextLevelUnlocked);
    EXPECT_EQ(G::tmpLastLevelPosition, -1);
    EXPECT_FALSE(G::tmpModeEndless);
    EXPECT_EQ(G::tmpLevelStartNumber, 0);
    EXPECT_EQ(G::tmpLevelEndNumber, 100);
    EXPECT_EQ(G::tmpLvlPack1ButtonPrevNextLastPageIdx, -1);
    EXPECT_EQ(G::tmpLvlPack2ButtonPrevNextLastPageIdx, -1);
    EXPECT_FALSE(G::tmpButtonNext);
    EXPECT_TRUE(G::tmpShowInstructionSwipeObjOnce);
    EXPECT_TRUE(G::tmpHouseAdsOrder.empty());
    EXPECT_TRUE(G::tmpButtonsChangerOrder.empty());
    EXPECT_EQ(G::timeCounterSeconds, 0.0f);
    EXPECT_FALSE(G::timeToShowInterstitialAdOrRewardedAd);
    EXPECT_EQ(G::adTypeCounter, 2);
    EXPECT_EQ(G::bannerHouseAdSwitchCounter, 1);
    EXPECT_EQ(G::countersEventsCounter, 0);
    EXPECT_FALSE(G::countersEventsDoEvent);
    EXPECT_TRUE(PlatformController::someOriginalLevelsIndexes.empty());
    EXPECT_EQ(PlatformController::someOriginalLevelsCounter, -1);
    EXPECT_EQ(SoundManager::instance, nullptr);
    EXPECT_EQ(FirstSceneName(), "HouseAds");
    EXPECT_TRUE(runState == expected);
}

TEST(RunStateTest, OneResetAfterPlayedCoursesReturnsEveryRunWideFieldToItsStart) {
    OutcomeGame g;
    ExpectStartOfRun(qe::OfflineRunState());

    // A run as a player makes it: a course started from the command line, holed, the next button,
    // then endless courses.
    StartOptions start;
    start.course = 3;
    ApplyStartOptions(start);
    g.Boot();
    g.StartCourse(2, Prog("330"));
    g.Hole(1);
    g.game.RunSeconds(1.5);
    g.Tap(g.Obj("ButtonNext"));
    g.game.RunSeconds(0.3);
    ASSERT_EQ(GlobalStaticVariables::tmpLastLevelPosition, 3);
    g.StartEndless(0);
    g.Tap(g.Obj("ButtonNext"));
    g.game.RunSeconds(0.3);
    // What no scene of this build writes yet, through its public name.
    GlobalStaticVariables::tmpFirstGameStart = false;
    GlobalStaticVariables::tmpLvlPack1ButtonPrevNextLastPageIdx = 2;
    GlobalStaticVariables::tmpLvlPack2ButtonPrevNextLastPageIdx = 3;
    GlobalStaticVariables::tmpHouseAdsOrder = {2, 0, 1};
    GlobalStaticVariables::tmpButtonsChangerOrder = {1, 0};
    GlobalStaticVariables::timeCounterSeconds = 42;
    GlobalStaticVariables::timeToShowInterstitialAdOrRewardedAd = true;
    GlobalStaticVariables::adTypeCounter = 5;
    GlobalStaticVariables::bannerHouseAdSwitchCounter = 2;
    GlobalStaticVariables::countersEventsCounter = 4;
    GlobalStaticVariables::countersEventsDoEvent = true;

    // The run left its mark on what the scenes write.
    EXPECT_TRUE(GlobalStaticVariables::tmpModeEndless);
    EXPECT_TRUE(GlobalStaticVariables::tmpButtonNext);
    EXPECT_FALSE(GlobalStaticVariables::tmpShowInstructionSwipeObjOnce);
    EXPECT_FALSE(PlatformController::someOriginalLevelsIndexes.empty());
    EXPECT_GE(PlatformController::someOriginalLevelsCounter, 0);
    EXPECT_NE(SoundManager::instance, nullptr);
    EXPECT_EQ(FirstSceneName(), "MainScene");

    g.game.engine.scenes.DestroyAll();
    RunState::Reset();
    ExpectStartOfRun(RunState{});
}

}  // namespace
}  // namespace qarvel
