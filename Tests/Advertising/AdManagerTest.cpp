// The ad manager against the local ad network: one manager a run, the start-up order, hidden banners,
// the consent in every request, retries on game time, and the broadcast of full-screen events.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Assets/Scripts/ScriptsGlobal/PrefsKeys.h"
#include "Tests/Advertising/AdsGame.h"

namespace qarvel::test {
namespace {

using qe::Ads::AdKind;

// Counts the logged calls whose text begins with the prefix. rfind with position 0 can match only
// at the very start, so "LoadInterstitialAd" is counted whatever follows the name in the log.
int CallsStartingWith(const qe::Ads::LocalAdNetwork& net, const std::string& prefix) {
    const auto calls = net.Calls();
    return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                          [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
}

// Compares the whole unit id. The adaptive banner and the medium rectangle are both of kind
// Banner, so a count by kind could not tell their requests apart.
int RequestsFor(const qe::Ads::LocalAdNetwork& net, const std::string& unit) {
    const auto requests = net.Requests();
    return static_cast<int>(
        std::count_if(requests.begin(), requests.end(),
                      [&](const qe::Ads::AdRequestRecord& r) { return r.adUnitId == unit; }));
}

// Returns a pointer into keep, which the caller owns and which is refilled on each call. A pointer
// from an earlier call is therefore dead after the next one; the tests read through it within the
// same expression. The result is null when no banner has that unit.
const qe::Ads::BannerSnapshot* Banner(const qe::Ads::LocalAdNetwork& net, const std::string& unit,
                                      std::vector<qe::Ads::BannerSnapshot>& keep) {
    keep = net.Banners();
    for (const auto& b : keep)
        if (b.adUnitId == unit) {
            return &b;
        }
    return nullptr;
}

// Follows one manager through ten seconds of start-up, with a second load of the same scene after
// three of them. A copy that also ran the start-up would show as a second Initialize call or as
// more than four requests.
TEST(AdManager, OneManagerARunStartsTheNetworkOnceAndRequestsInOrderWithBannersHidden) {
    AdsGame g;
    g.driver.Load("AdsTest");
    // Kept to be compared after the second load: the same pointer then proves that the first
    // manager outlived its scene.
    AdManager* first = AdManager::instance;
    ASSERT_NE(first, nullptr);
    // Before the start-up routine: nothing is loaded and every show does nothing.
    EXPECT_FALSE(first->InterstitialIsLoaded());
    EXPECT_FALSE(first->RewardedAdIsLoaded());
    first->ShowInterstitial();
    first->ShowRewardedAd();
    first->ShowBannerAdaptiveAd();
    // A frame passes so that a show which was wrongly accepted could take effect before the check.
    g.driver.RunFrames(1);
    EXPECT_FALSE(g.network->IsFullScreenAdShowing());

    g.driver.RunSeconds(3);
    g.driver.Load("AdsTest");  // the next scene's copy removes itself
    g.driver.RunSeconds(7);
    EXPECT_EQ(AdManager::instance, first);
    EXPECT_EQ(CallsStartingWith(*g.network, "Initialize"), 1);
    EXPECT_EQ(g.network->GetRequestConfiguration().tagForChildDirectedTreatment,
              qe::Ads::TagForChildDirectedTreatment::False);
    EXPECT_TRUE(g.network->AppPauseOnFullScreenAd());

    const auto requests = g.network->Requests();
    // Fatal, since the lines below index up to requests[3]. The count also proves that nothing was
    // requested twice: two banners, then the interstitial, then the rewarded ad.
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].adUnitId, AdManagerSettings::bannerAdaptiveAdUnitId);
    EXPECT_EQ(requests[1].adUnitId, AdManagerSettings::bannerMediumRectangleAdUnitId);
    EXPECT_EQ(requests[2].kind, AdKind::Interstitial);
    EXPECT_EQ(requests[3].kind, AdKind::Rewarded);
    for (const auto& b : g.network->Banners()) {
        EXPECT_TRUE(b.loaded) << b.adUnitId;
        EXPECT_FALSE(b.visible) << "a requested banner waits for a show call: " << b.adUnitId;
    }
    EXPECT_TRUE(first->InterstitialIsLoaded());
    EXPECT_TRUE(first->RewardedAdIsLoaded());

    first->ShowBannerMediumRectangleAd();
    std::vector<qe::Ads::BannerSnapshot> keep;
    EXPECT_TRUE(Banner(*g.network, AdManagerSettings::bannerMediumRectangleAdUnitId, keep)->visible);
    EXPECT_EQ(Banner(*g.network, AdManagerSettings::bannerMediumRectangleAdUnitId, keep)->position,
              qe::Ads::AdPosition::TopRight);
    // Showing one banner must leave the other hidden, although both are loaded.
    EXPECT_FALSE(Banner(*g.network, AdManagerSettings::bannerAdaptiveAdUnitId, keep)->visible);
    first->HideAllBanners();
    EXPECT_FALSE(Banner(*g.network, AdManagerSettings::bannerMediumRectangleAdUnitId, keep)->visible);
}

// Only the exact text "true" counts as consent. "TRUE" and the empty text are treated like "false"
// or no answer at all, and each of these puts npa=1 into the requests. With consent the npa extra
// is absent, not set to another value.
TEST(AdManager, EveryRequestCarriesTheGameKeywordAndNonPersonalisedUnlessConsented) {
    struct Case {
        const char* stored;  // null: no answer stored
        bool npa;
    };
    const Case cases[] = {{nullptr, true}, {"true", false}, {"false", true}, {"TRUE", true}, {"", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "<absent>");
        AdsGame g;
        // A null leaves the key unset, which is a different case from storing an empty text. The
        // answer has to be stored before StartAds, because the requests checked below are the ones
        // made during start-up.
        if (c.stored) {
            g.driver.prefs().SetString(PrefsKeys::PlayerConsent, c.stored);
        }
        g.StartAds();
        for (const auto& r : g.network->Requests()) {
            EXPECT_TRUE(r.request.HasKeyword("game"));
            EXPECT_EQ(r.request.GetExtra("npa").has_value(), c.npa);
            if (c.npa) {
                EXPECT_EQ(*r.request.GetExtra("npa"), "1");
            }
        }
    }
}

TEST(AdManager, FailedLoadsAreRetriedOnGameTimeAndAFailedAdaptiveBannerRenewsBoth) {
    AdsGame g;
    // The unit id narrows the failure to the adaptive banner, so the medium rectangle loads
    // normally. Both failures are scripted before StartAds, so that they hit the first loads, and
    // each is used up after one load, so the retry can succeed.
    g.network->FailNextLoads(AdKind::Banner, 1, qe::Ads::ErrorCode::NoFill,
                             AdManagerSettings::bannerAdaptiveAdUnitId);
    g.network->FailNextLoads(AdKind::Interstitial, 1, qe::Ads::ErrorCode::NetworkError);
    g.StartAds();
    // Ten seconds of start-up were not enough for the interstitial's retry to bring in an ad, so
    // its retry is still ahead when the pause begins.
    EXPECT_FALSE(g.manager().InterstitialIsLoaded());
    // Counts taken after start-up, so that the checks below measure just what the pause and the
    // retries add.
    const int rectangle = RequestsFor(*g.network, AdManagerSettings::bannerMediumRectangleAdUnitId);
    const int interstitials = CallsStartingWith(*g.network, "LoadInterstitialAd");

    // Paused: the retry counters stand still however long it lasts.
    g.driver.engine.time.timeScale = 0;
    // The driver goes on running frames for 120 seconds while game time stands still. Retries
    // counted in real time would raise the counts checked next.
    g.driver.RunSeconds(120);
    EXPECT_EQ(CallsStartingWith(*g.network, "LoadInterstitialAd"), interstitials);
    EXPECT_EQ(RequestsFor(*g.network, AdManagerSettings::bannerAdaptiveAdUnitId), 1);

    g.driver.engine.time.timeScale = 1;
    // Two seconds beyond the retry period leave room for the 0.5-second load delay that FastAds
    // sets.
    g.driver.RunSeconds(AdManagerSettings::bannerAdaptiveRetrySeconds + 2);
    // The failed first request plus one retry. The retry loads, so no third request follows.
    EXPECT_EQ(RequestsFor(*g.network, AdManagerSettings::bannerAdaptiveAdUnitId), 2);
    // The medium rectangle had loaded, yet it is asked for again with the adaptive banner.
    EXPECT_EQ(RequestsFor(*g.network, AdManagerSettings::bannerMediumRectangleAdUnitId), rectangle + 1);
    // Asks for at least one more call rather than an exact number, so the test does not depend on
    // the interstitial's own retry period.
    EXPECT_GT(CallsStartingWith(*g.network, "LoadInterstitialAd"), interstitials);
    EXPECT_TRUE(g.manager().InterstitialIsLoaded());
    for (const auto& b : g.network->Banners())
        EXPECT_FALSE(b.visible) << "a renewed banner stays hidden";
}

// The old ad is gone as soon as the request is made, not when the new one arrives. In the
// 0.5-second load delay between the two there is nothing to show, so ShowInterstitial does
// nothing; one second later the new ad is ready.
TEST(AdManager, ARequestWhileALoadedAdWaitsDestroysItFirst) {
    AdsGame g;
    g.StartAds();
    ASSERT_TRUE(g.manager().InterstitialIsLoaded());
    g.manager().RequestInterstitialAd();
    EXPECT_FALSE(g.manager().InterstitialIsLoaded());
    g.manager().ShowInterstitial();
    g.driver.RunFrames(1);
    EXPECT_FALSE(g.network->IsFullScreenAdShowing());
    g.driver.RunSeconds(1);
    EXPECT_TRUE(g.manager().InterstitialIsLoaded());
}

TEST(AdManager, FullScreenEventsReachEveryListenerAndClosedAdsAreRequestedAgain) {
    struct Case {
        const char* name;
        bool rewarded;
        bool paidAfterClose;
        bool failShow;
        // The exact notices in order, expected to be the same for all three listeners. A rewarded
        // ad that cannot open sends one notice, while an interstitial that cannot open sends none.
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"interstitial", false, false, false, {"HandleInterstitialOpened", "HandleInterstitialClosed"}},
        {"rewarded, paid first",
         true,
         false,
         false,
         {"HandleRewardedAdOpening", "HandleUserEarnedReward", "HandleRewardedAdClosed"}},
        {"rewarded, paid after the close",
         true,
         true,
         false,
         {"HandleRewardedAdOpening", "HandleRewardedAdClosed", "HandleUserEarnedReward"}},
        {"rewarded that cannot open", true, false, true, {"HandleRewardedAdFailedToShow"}},
        {"interstitial that cannot open", false, false, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsGame g;
        g.network->Settings().rewardedPaidAfterClose = c.paidAfterClose;
        g.StartAds();
        const AdKind kind = c.rewarded ? AdKind::Rewarded : AdKind::Interstitial;
        if (c.failShow) {
            // Scripted after StartAds: the ad loads as usual and only its show fails.
            g.network->FailNextShows(kind, 1, qe::Ads::ErrorCode::AnotherAdShowing);
        }
        // Taken before the show, so the loads made during start-up do not count as the new
        // request.
        const int loads = CallsStartingWith(*g.network, c.rewarded ? "LoadRewardedAd" : "LoadInterstitialAd");
        c.rewarded ? g.manager().ShowRewardedAd() : g.manager().ShowInterstitial();
        // Just past the lengths in FastAds, 2.0 seconds for a rewarded ad and 1.0 for an
        // interstitial, so the ad has run to its end before it is closed.
        g.driver.RunSeconds(c.rewarded ? 2.2 : 1.2);  // watched to the end
        // An ad that failed to open is not on the screen, so there is nothing to close in those
        // cases.
        if (g.network->IsFullScreenAdShowing()) {
            EXPECT_TRUE(g.network->PressClose());
        }
        // Frames for the closing notice, and for the reward that follows it in one case, to reach
        // the listeners before their logs are read.
        g.driver.RunFrames(2);
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(g.listener(i).heard, c.heard) << "listener " << i;
        // Closed: a new one is asked for at once; failed: its retry timer is armed instead.
        const int after = CallsStartingWith(*g.network, c.rewarded ? "LoadRewardedAd" : "LoadInterstitialAd");
        // With one load during start-up, a closed ad makes it two at once, while a failed show
        // leaves it at one and sets the try-to-load flag checked next.
        EXPECT_EQ(after, c.failShow ? loads : loads + 1);
        EXPECT_EQ(c.rewarded ? g.manager().tryToLoadRewardedAd : g.manager().tryToLoadInterstitialAd,
                  c.failShow);
    }
}

// The listeners start as 1, 2, 3. When the first removes itself, the list becomes 2, 3 and the
// walk goes on at the second place, which now holds listener 3. In the next broadcast both
// remaining listeners hear the notice, so the totals end at 1, 1 and 2.
TEST(AdManager, AListenerLeavingDuringItsNoticeDoesNotEndTheBroadcast) {
    AdsGame g;
    g.StartAds();
    g.listener(1).leaveOnNotice = true;
    g.manager().SendHandleUpdate("HandleInterstitialOpened");
    EXPECT_EQ(g.listener(1).heard.size(), 1u);
    // The second moved into the first's place and is passed over this time; the walk goes on.
    EXPECT_TRUE(g.listener(2).heard.empty());
    EXPECT_EQ(g.listener(3).heard.size(), 1u);
    g.manager().SendHandleUpdate("HandleInterstitialClosed");
    EXPECT_EQ(g.listener(1).heard.size(), 1u);
    EXPECT_EQ(g.listener(2).heard.size(), 1u);
    EXPECT_EQ(g.listener(3).heard.size(), 2u);
}

}  // namespace
}  // namespace qarvel::test
