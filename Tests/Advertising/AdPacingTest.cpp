// Ad pacing in the game scene: the 90-second play-time count, the offer at a scene start (never in
// the training run), the overlay before the interstitial, and the rewarded panel's watch button.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Assets/Scripts/ScriptsCanvasUI/PanelAds.h"
#include "Assets/Scripts/ScriptsCanvasUI/PanelRewardedAd.h"
#include "Assets/Scripts/ScriptsGlobal/GlobalStaticVariables.h"
#include "Assets/Scripts/ScriptsGlobal/PrefsKeys.h"
#include "Assets/Scripts/ScriptsMain/AdsHelper.h"
#include "Assets/Scripts/ScriptsMain/ArrowController.h"
#include "Assets/Scripts/ScriptsMain/CountersEventsAds.h"
#include "Tests/Advertising/AdsGame.h"

namespace qarvel::test {
namespace {

using GSV = GlobalStaticVariables;

// The game scene on course 1, after the ads have loaded in an earlier scene.
struct PacedGame : AdsGame {
    // AdsGame's constructor has already reset the run state, so the values set here stay. StartAds
    // runs first, so the ads are loaded before the game scene exists. The stored levels text has
    // 200 characters, a "0" and 199 dashes. Preferences and run state are set here because
    // StartCourse loads the scene that depends on them.
    explicit PacedGame(bool training = false) {
        StartAds();
        driver.prefs().SetString(PrefsKeys::LvlsPrefs, "0" + std::string(199, '-'));
        driver.prefs().SetString(PrefsKeys::LevelsTraining, training ? "true" : "false");
        GSV::tmpModeEndless = false;
        GSV::tmpLastLevelPosition = 0;
    }
    // The offer is made at the scene start, so a test that wants a due ad must raise the flag
    // before calling this.
    void StartCourse() {
        driver.Load("MainScene");
        driver.RunFrames(1);
    }
    // Also finds the overlay while it is inactive, which lets the tests check that it is closed.
    qe::SceneObject* Overlay() { return driver.Object("PanelAds"); }
};

// Covers the limits first, then the count across a pause and past 90 seconds, and last the exact
// boundary. Each part sets the counter itself, since the parts share one static value.
TEST(AdPacing, PlayTimeRaisesTheFlagAt90SecondsOfGameTimeAndIsClampedFirst) {
    PacedGame g;
    g.StartCourse();
    auto& counter = *g.driver.Find<CountersEventsAds>();
    struct Case {
        float stored, expected;
    };
    // Negative values and NaN become 0, and 150 becomes 100, while 42 is kept. The upper bound of
    // 100 lies above the 90 seconds at which the flag is raised.
    const Case clamps[] = {{-5, 0}, {150, 100}, {std::numeric_limits<float>::quiet_NaN(), 0}, {42, 42}};
    for (const Case& c : clamps) {
        GSV::timeCounterSeconds = c.stored;
        // A wrong limit on purpose: ProtectValues must put back 90 whatever the field held.
        counter.timeCounterSecondsMax = 7;
        counter.ProtectValues();
        EXPECT_EQ(GSV::timeCounterSeconds, c.expected) << c.stored;
        EXPECT_EQ(counter.timeCounterSecondsMax, 90);
    }

    // The clamp cases left 42 in the counter; the count has to begin at 0 for the 89.5 seconds
    // below to stay under the limit.
    GSV::timeCounterSeconds = 0;
    GSV::timeToShowInterstitialAdOrRewardedAd = false;
    g.driver.engine.time.timeScale = 0;  // paused: the count stands still
    g.driver.RunSeconds(200);
    EXPECT_EQ(GSV::timeCounterSeconds, 0);
    g.driver.engine.time.timeScale = 1;
    g.driver.RunSeconds(89.5);
    EXPECT_FALSE(GSV::timeToShowInterstitialAdOrRewardedAd);
    // The total is now about 90.5 seconds. Passing 90 raises the flag and restarts the count,
    // which leaves about half a second in it.
    g.driver.RunSeconds(1);
    EXPECT_TRUE(GSV::timeToShowInterstitialAdOrRewardedAd);
    EXPECT_LT(GSV::timeCounterSeconds, 1.0f);  // counting on from 0

    // Exactly at the limit counts (>=).
    GSV::timeToShowInterstitialAdOrRewardedAd = false;
    // One frame short of the limit, so a single Update lands on it.
    GSV::timeCounterSeconds = 90.0f - g.driver.engine.time.deltaTime;
    // Float subtraction and addition can round, so this makes sure the sum is exactly 90 before
    // the boundary is tested; otherwise the test could pass or fail for the wrong reason.
    ASSERT_EQ(GSV::timeCounterSeconds + g.driver.engine.time.deltaTime, 90.0f);
    // Called directly, so that exactly one step is added with the current deltaTime.
    counter.Update();
    EXPECT_TRUE(GSV::timeToShowInterstitialAdOrRewardedAd);
}

TEST(AdPacing, ADueAdShowsAfterTheOverlayAtTheNextSceneStartAndRestartsTheCount) {
    PacedGame g;
    // Raised before the scene loads, as the offer looks at it when the scene starts.
    GSV::timeToShowInterstitialAdOrRewardedAd = true;
    g.StartCourse();
    // Half a second in, the overlay is up and the ad is not; after one more second the ad has
    // opened and the overlay is gone.
    g.driver.RunSeconds(0.5);
    ASSERT_TRUE(g.Overlay()->ActiveSelf());
    EXPECT_FALSE(g.network->IsFullScreenAdShowing());
    g.driver.RunSeconds(1);
    ASSERT_TRUE(g.network->IsFullScreenAdShowing());
    // The opened notice closes the overlay and restarts the count.
    EXPECT_FALSE(g.Overlay()->ActiveSelf());
    EXPECT_FALSE(GSV::timeToShowInterstitialAdOrRewardedAd);
    EXPECT_EQ(GSV::adTypeCounter, 3);
    // Well past the one second an interstitial lasts in FastAds, so the press on close is
    // accepted.
    g.driver.RunSeconds(6);
    EXPECT_TRUE(g.network->PressClose());
    g.driver.RunFrames(2);
    EXPECT_FALSE(g.network->IsFullScreenAdShowing());
}

// The blocks give each game its own lifetime: the first is destroyed, and the run state reset,
// before the second is built.
TEST(AdPacing, NoOfferDuringTrainingAndARequestWhenNothingHasLoaded) {
    {
        PacedGame g(true);
        GSV::timeToShowInterstitialAdOrRewardedAd = true;
        g.StartCourse();
        g.driver.RunSeconds(3);
        EXPECT_FALSE(g.network->IsFullScreenAdShowing());
        // The flag stays up, so a due ad is put off by the training run, not used up.
        EXPECT_TRUE(GSV::timeToShowInterstitialAdOrRewardedAd);
    }
    {
        PacedGame g;
        // Enough failures to cover any reload during the test. The request that follows throws
        // away the interstitial loaded by StartAds, and two seconds let its replacement fail
        // before the requests are counted.
        g.network->FailNextLoads(qe::Ads::AdKind::Interstitial, 100, qe::Ads::ErrorCode::NoFill);
        AdManager::instance->RequestInterstitialAd();
        g.driver.RunSeconds(2);
        const auto before = g.network->Requests().size();
        GSV::timeToShowInterstitialAdOrRewardedAd = true;
        g.StartCourse();
        // Endless restart offers twice in one frame: two routines, two requests.
        g.driver.Find<AdsHelper>()->ShowCounterAdInterstitialOrRewarded();
        g.driver.RunSeconds(1);
        // One request from the offer at the scene start and one from the direct call above.
        EXPECT_EQ(g.network->Requests().size(), before + 2);
        EXPECT_FALSE(g.Overlay()->ActiveSelf());
        EXPECT_TRUE(GSV::timeToShowInterstitialAdOrRewardedAd) << "the next offer tries again";
    }
}

// Opens the overlay by hand, without an ad, so no opened notice can close it and its own timer has
// to. It is still open at 2.9 seconds and closed at 3.1.
TEST(AdPacing, TheOverlayClosesItselfAfterThreeSecondsOfGameTime) {
    PacedGame g;
    g.StartCourse();
    qe::SceneObject* overlay = g.Overlay();
    overlay->SetActive(true);
    EXPECT_TRUE(g.driver.Find<PanelAds>()->centerObjects->ActiveSelf());
    g.driver.RunSeconds(2.9);
    EXPECT_TRUE(overlay->ActiveSelf());
    g.driver.RunSeconds(0.2);
    EXPECT_FALSE(overlay->ActiveSelf());
}

// A reward that comes before the close lets the panel go. If the close comes first, the panel
// stays and the aim stays held, even though the late reward is still recorded.
TEST(AdPacing, TheRewardedPanelHoldsTheAimUntilAnAdWasWatched) {
    struct Case {
        const char* name;
        bool rewardedLoaded, interstitialLoaded, paidAfterClose;
        bool closedAfterAd;
    };
    const Case cases[] = {
        {"a rewarded ad watched, reward first", true, true, false, true},
        {"the reward after the close: the panel stays", true, true, true, false},
        {"only an interstitial", false, true, false, true},
        {"nothing loaded: go on at once", false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PacedGame g;
        g.network->Settings().rewardedSeconds = 2;
        g.network->Settings().rewardedPaidAfterClose = c.paidAfterClose;
        if (!c.rewardedLoaded) {
            // Drops the ad that StartAds loaded, so the panel finds none of that kind when its
            // button is pressed.
            AdManager::instance->rewardedAd.reset();
        }
        if (!c.interstitialLoaded) {
            AdManager::instance->interstitial.reset();
        }
        g.StartCourse();
        auto& panel = *g.driver.Find<PanelRewardedAd>();
        auto& arrow = *g.driver.Find<ArrowController>();
        panel.gameObject->SetActive(true);
        EXPECT_FALSE(arrow.arrowActive);
        panel.ButtonWatchRewardedAd();
        // 2.5 seconds run past the two-second rewarded ad; the cases without one are given 5.5
        // seconds.
        g.driver.RunSeconds(c.rewardedLoaded ? 2.5 : 5.5);
        if (g.network->IsFullScreenAdShowing()) {
            EXPECT_TRUE(g.network->PressClose());
        }
        g.driver.RunFrames(2);
        EXPECT_EQ(!panel.gameObject->ActiveSelf(), c.closedAfterAd);
        EXPECT_EQ(arrow.arrowActive, c.closedAfterAd);
        if (!c.closedAfterAd) {
            // Both notices did arrive, so it is their order that keeps the panel open here, not a
            // missing reward.
            EXPECT_TRUE(panel.handleRewardedAdOpening);
            EXPECT_TRUE(panel.handleUserEarnedReward);
        }
        // Any full-screen event, the rewarded one too, restarts the pacing count.
        if (c.rewardedLoaded || c.interstitialLoaded) {
            EXPECT_FALSE(GSV::timeToShowInterstitialAdOrRewardedAd);
        }
    }
}

}  // namespace
}  // namespace qarvel::test
