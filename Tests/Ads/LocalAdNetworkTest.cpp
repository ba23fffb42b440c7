/*
 * Plays ad timelines against LocalAdNetwork without a window or real waiting: a test wires
 * handlers, makes a request or shows an ad, passes seconds to Tick, and compares the log of what
 * was reported. Calls such as Show and PressClose change the network's state at once, but the
 * events they cause are delivered by a later Tick, so many tests end with Tick(0.0f) just to
 * collect them. FullScreenProbe gives interstitial and rewarded ads one interface and one log, and
 * banners are wired by hand in each test.
 */
#include "Engine/Ads/LocalAdNetwork.h"

#include "Engine/Ads/AdLayout.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace qe::Ads {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Settings with short, round times so the tests read as timelines.
LocalAdNetworkSettings Fast() {
    // With these values a single Tick(1.0f) finishes a load, an interstitial can be closed after 5
    // seconds, and a rewarded ad can be closed after 2 but pays only after 10. Settings not named
    // here keep their defaults, and tests that use this unchanged expect loads to fill. Changing a
    // number here shifts the Tick lengths that the tests below spell out.
    LocalAdNetworkSettings s;
    s.loadDelaySeconds = 1.0f;
    s.interstitialSeconds = 5.0f;
    s.rewardedSeconds = 10.0f;
    s.rewardedSkipSeconds = 2.0f;
    return s;
}

// Loads one full-screen ad of either kind and keeps it with a log of everything it reports.
struct FullScreenProbe {
    // The load callback and the event handlers capture this, so a probe must stay at its address
    // and must outlive a load that is still pending. Tests that create one per loop round
    // therefore finish the load with a Tick before the round ends.
    std::unique_ptr<InterstitialAd> interstitial;
    std::unique_ptr<RewardedAd> rewarded;
    std::optional<AdError> loadError;
    bool completed = false;
    std::vector<std::string> log;

    // Called from inside the load callback, before the ad can be shown, so that no event is
    // missed. Each event becomes one short word in the log, which lets a test check order and
    // number of events in a single comparison.
    void Wire(FullScreenContentEvents& e) {
        e.onAdPaid = [this](const AdValue&) { log.push_back("paid"); };
        e.onAdImpressionRecorded = [this] { log.push_back("impression"); };
        e.onAdClicked = [this] { log.push_back("clicked"); };
        e.onAdFullScreenContentOpened = [this] { log.push_back("opened"); };
        e.onAdFullScreenContentClosed = [this] { log.push_back("closed"); };
        e.onAdFullScreenContentFailed = [this](const AdError& err) {
            log.push_back("failed " + std::to_string(err.code));
        };
    }

    // The two kinds have separate types and Load functions, so each branch fills its own pointer.
    // On failure the ad arrives null with an error set; completed tells that apart from a load
    // that has not reported yet. A banner kind would land in the rewarded branch, so callers
    // handle banners themselves before coming here.
    void Load(LocalAdNetwork& net, AdKind kind, const std::string& unit = "unit") {
        if (kind == AdKind::Interstitial) {
            InterstitialAd::Load(net, unit, AdRequest::Builder().Build(),
                                 [this](std::unique_ptr<InterstitialAd> ad, std::optional<AdError> err) {
                                     completed = true;
                                     loadError = std::move(err);
                                     interstitial = std::move(ad);
                                     if (interstitial) Wire(*interstitial);
                                 });
        } else {
            RewardedAd::Load(net, unit, AdRequest::Builder().Build(),
                             [this](std::unique_ptr<RewardedAd> ad, std::optional<AdError> err) {
                                 completed = true;
                                 loadError = std::move(err);
                                 rewarded = std::move(ad);
                                 if (rewarded) Wire(*rewarded);
                             });
        }
    }

    bool Loaded() const { return interstitial || rewarded; }
    // False when nothing has loaded, so it can be asked at any time.
    bool CanShow() const {
        return interstitial ? interstitial->CanShowAd() : rewarded && rewarded->CanShowAd();
    }
    // Does nothing when no ad was loaded. The reward callback is used for a rewarded ad and
    // ignored for an interstitial.
    void Show(RewardedAd::RewardCallback onReward = {}) {
        if (interstitial) interstitial->Show();
        if (rewarded) rewarded->Show(std::move(onReward));
    }
};

class LocalAdNetworkTest : public ::testing::TestWithParam<AdKind> {};

// GoogleTest appends this to each test's name, so the result must be unique per kind and made of
// letters, digits or underscores.
std::string KindName(const ::testing::TestParamInfo<AdKind>& kind) {
    return ToString(kind.param);
}

TEST_P(LocalAdNetworkTest, FillRateZeroFailsEveryLoadWithNoFill) {
    LocalAdNetworkSettings s = Fast();
    s.fillRate = 0.0;
    LocalAdNetwork net(s);
    // Fill is a matter of chance, so one failure would prove little; twenty in a row would be very
    // unlikely if a rate of zero still let some loads through.
    for (int i = 0; i < 20; ++i) {
        FullScreenProbe p;
        std::optional<AdError> bannerError;
        std::unique_ptr<BannerView> banner;
        if (GetParam() == AdKind::Banner) {
            banner = net.CreateBannerView("unit", AdSize::Banner(), AdPosition::Bottom);
            banner->onBannerAdLoadFailed = [&](const AdError& e) { bannerError = e; };
            banner->LoadAd(AdRequest::Builder().Build());
        } else {
            p.Load(net, GetParam());
        }
        net.Tick(1.0f);
        if (GetParam() == AdKind::Banner) {
            ASSERT_TRUE(bannerError.has_value());
            EXPECT_EQ(bannerError->code, ErrorCode::NoFill);
            EXPECT_FALSE(net.Banners()[0].loaded);
        } else {
            ASSERT_TRUE(p.completed);
            EXPECT_FALSE(p.Loaded());
            ASSERT_TRUE(p.loadError.has_value());
            EXPECT_EQ(p.loadError->code, ErrorCode::NoFill);
        }
    }
}

TEST_P(LocalAdNetworkTest, LoadCompletesInTheTickThatPassesTheDelay) {
    LocalAdNetwork net(Fast());
    FullScreenProbe p;
    bool bannerLoaded = false;
    std::unique_ptr<BannerView> banner;
    if (GetParam() == AdKind::Banner) {
        banner = net.CreateBannerView("unit", AdSize::Banner(), AdPosition::Bottom);
        banner->onBannerAdLoaded = [&] { bannerLoaded = true; };
        banner->LoadAd(AdRequest::Builder().Build());
    } else {
        p.Load(net, GetParam());
    }
    auto done = [&] { return GetParam() == AdKind::Banner ? bannerLoaded : p.completed; };
    // Neither step reaches the 1 second delay alone, but 0.6 + 0.6 = 1.2 passes it. The load must
    // therefore add up time across Ticks and complete in the one that crosses the limit, not one
    // later.
    net.Tick(0.6f);
    EXPECT_FALSE(done());
    EXPECT_EQ(net.PendingLoads(), 1);
    net.Tick(0.6f);
    EXPECT_TRUE(done());
    EXPECT_EQ(net.PendingLoads(), 0);
    if (GetParam() != AdKind::Banner) {
        EXPECT_TRUE(p.CanShow());
    }
}

TEST_P(LocalAdNetworkTest, ScriptedLoadFailuresComeFirstThenLoadsFillAgain) {
    LocalAdNetwork net(Fast());
    // The arguments after the kind are how many loads to fail and the error code to report. With 2
    // and 3, the first two rounds give code 3 and the third fills, which leaves its outcome empty.
    net.FailNextLoads(GetParam(), 2, 3);
    std::vector<std::optional<int>> outcomes;  // error code, or none on success
    for (int i = 0; i < 3; ++i) {
        FullScreenProbe p;
        std::unique_ptr<BannerView> banner;
        std::optional<int> outcome;
        if (GetParam() == AdKind::Banner) {
            banner = net.CreateBannerView("unit", AdSize::Banner(), AdPosition::Bottom);
            banner->onBannerAdLoadFailed = [&](const AdError& e) { outcome = e.code; };
            banner->LoadAd(AdRequest::Builder().Build());
        } else {
            p.Load(net, GetParam());
        }
        net.Tick(1.0f);
        if (p.loadError) outcome = p.loadError->code;
        outcomes.push_back(outcome);
    }
    EXPECT_THAT(outcomes, ElementsAre(std::optional<int>(3), std::optional<int>(3), std::nullopt));
}

INSTANTIATE_TEST_SUITE_P(EveryKind, LocalAdNetworkTest,
                         ::testing::Values(AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded), KindName);

TEST(LocalAdNetwork, ScriptedLoadFailureForOneAdUnitLeavesOthersAlone) {
    LocalAdNetwork net(Fast());
    // The last argument limits the failure to one ad unit. The medium rectangle asks first and is
    // a banner too, so a failure matched by kind alone would be used up by it and the adaptive
    // banner would load. The script holds one failure, so the adaptive banner's second request
    // succeeds.
    net.FailNextLoads(AdKind::Banner, 1, ErrorCode::NetworkError, "adaptive");
    auto mrec = net.CreateBannerView("mrec", AdSize::MediumRectangle(), AdPosition::TopRight);
    auto adaptive = net.CreateBannerView(
        "adaptive", AdSize::AnchoredAdaptiveForCurrentOrientation(AdSize::FullWidth), AdPosition::Bottom);
    std::vector<std::string> log;
    mrec->onBannerAdLoaded = [&] { log.push_back("mrec loaded"); };
    mrec->onBannerAdLoadFailed = [&](const AdError&) { log.push_back("mrec failed"); };
    adaptive->onBannerAdLoaded = [&] { log.push_back("adaptive loaded"); };
    adaptive->onBannerAdLoadFailed = [&](const AdError& e) {
        log.push_back("adaptive failed " + std::to_string(e.code));
    };
    mrec->LoadAd(AdRequest::Builder().Build());
    adaptive->LoadAd(AdRequest::Builder().Build());
    net.Tick(1.0f);
    adaptive->LoadAd(AdRequest::Builder().Build());
    net.Tick(1.0f);
    EXPECT_THAT(log, ElementsAre("mrec loaded", "adaptive failed 2", "adaptive loaded"));
}

TEST(LocalAdNetwork, InvalidRequestsFailClearly) {
    LocalAdNetwork net(Fast());
    FullScreenProbe noUnit;
    noUnit.Load(net, AdKind::Interstitial, "");
    // An adaptive width of zero dp can still be built as a size and given to a view. The mistake
    // surfaces as an InvalidRequest error from LoadAd, through the same handler as any other
    // failed load.
    auto badSize =
        net.CreateBannerView("unit", AdSize::AnchoredAdaptiveForCurrentOrientation(0), AdPosition::Bottom);
    std::optional<AdError> bannerError;
    badSize->onBannerAdLoadFailed = [&](const AdError& e) { bannerError = e; };
    badSize->LoadAd(AdRequest::Builder().Build());
    net.Tick(1.0f);
    ASSERT_TRUE(noUnit.loadError.has_value());
    EXPECT_EQ(noUnit.loadError->code, ErrorCode::InvalidRequest);
    ASSERT_TRUE(bannerError.has_value());
    EXPECT_EQ(bannerError->code, ErrorCode::InvalidRequest);
}

TEST(LocalAdNetwork, BadFrameTimesDoNotAdvanceLoads) {
    LocalAdNetwork net(Fast());
    FullScreenProbe p;
    p.Load(net, AdKind::Interstitial);
    for (float dt : {-5.0f, NAN, INFINITY})
        net.Tick(dt);
    EXPECT_FALSE(p.completed);
    // One ordinary second must now finish the load, which shows that the clock was left untouched.
    // Had -5 been added, the load would need 6 seconds; had NaN been added, the elapsed time would
    // stay NaN and its comparisons would fail from then on; infinity would have completed the load
    // at once.
    net.Tick(1.0f);
    EXPECT_TRUE(p.completed);
}

TEST(LocalAdNetwork, SameSeedGivesTheSameFillsAndHalfFillGivesBoth) {
    // Each call builds a new network, so the seed is the only thing that two runs with the same
    // number share. The probe lives for one round, and the Tick completes its load before it goes
    // away.
    auto outcomes = [](std::uint32_t seed) {
        LocalAdNetworkSettings s = Fast();
        s.fillRate = 0.5;
        s.seed = seed;
        LocalAdNetwork net(s);
        std::vector<bool> filled;
        for (int i = 0; i < 200; ++i) {
            FullScreenProbe p;
            p.Load(net, AdKind::Rewarded);
            net.Tick(1.0f);
            filled.push_back(p.Loaded());
        }
        return filled;
    };
    const auto a = outcomes(7);
    EXPECT_EQ(a, outcomes(7));
    const auto fills = std::count(a.begin(), a.end(), true);
    // At a rate of 0.5, 200 loads should give about 100 fills with a standard deviation near 7, so
    // 60 to 140 leaves more than five deviations on either side. The fixed seed makes the result
    // repeatable; the wide range lets the seed or the generator change without breaking the test.
    EXPECT_GT(fills, 60);
    EXPECT_LT(fills, 140);
}

TEST(LocalAdNetwork, InitializeCallbackRunsOnAnotherThreadAndTheExecutorRunsInTheNextTick) {
    LocalAdNetwork net(Fast());
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id callbackThread, actionThread;
    int actionRuns = 0;
    // The handler runs off the main thread, so game state may not be touched in it directly;
    // RunOnMainThread hands the work over. The handler stores its thread id before it posts the
    // action, and the test reads that id only after the Tick in which the action ran.
    net.Initialize([&](const InitializationStatus& status) {
        EXPECT_TRUE(status.ready);
        callbackThread = std::this_thread::get_id();
        net.RunOnMainThread([&] {
            actionThread = std::this_thread::get_id();
            ++actionRuns;
        });
    });
    EXPECT_EQ(actionRuns, 0);  // actions only ever run inside Tick
    net.Tick(0.0f);
    EXPECT_EQ(actionRuns, 1);
    EXPECT_NE(callbackThread, mainThread);
    EXPECT_EQ(actionThread, mainThread);
    EXPECT_TRUE(net.IsInitialized());

    // An action posted from inside a Tick waits for the next one.
    net.RunOnMainThread([&] { net.RunOnMainThread([&] { ++actionRuns; }); });
    // This Tick runs the outer action, which posts the inner one, so the count stays at 1 and
    // rises to 2 in the next Tick. If a Tick also ran what was posted during it, an action that
    // keeps posting itself would never let the frame end.
    net.Tick(0.0f);
    EXPECT_EQ(actionRuns, 1);
    net.Tick(0.0f);
    EXPECT_EQ(actionRuns, 2);
}

TEST(LocalAdNetwork, InitializeCanBeDelayedOrNeverComplete) {
    LocalAdNetworkSettings delayed = Fast();
    delayed.initializeDelaySeconds = 2.0f;
    LocalAdNetworkSettings never = Fast();
    never.initializeCompletes = false;
    struct Case {
        LocalAdNetworkSettings settings;
        int ranAfterTick;  // 1-based Tick of 1 s in which the posted action runs; 0 for never
    };
    // With a 2 second delay, the second Tick completes the initialization and its handler posts
    // the action; an action posted during a Tick waits for the next, hence 3. The action reads
    // tick by reference when it runs, so it records the Tick in progress and not the one that
    // posted it.
    for (const Case& c : {Case{delayed, 3}, Case{never, 0}}) {
        LocalAdNetwork net(c.settings);
        int ranIn = 0, tick = 0;
        net.Initialize([&](const InitializationStatus&) { net.RunOnMainThread([&] { ranIn = tick; }); });
        for (tick = 1; tick <= 6; ++tick)
            net.Tick(1.0f);
        EXPECT_EQ(ranIn, c.ranAfterTick);
        EXPECT_EQ(net.IsInitialized(), c.ranAfterTick != 0);
    }
}

TEST(LocalAdNetwork, InterstitialClosesOnlyAfterItsCountdownAndReportsClosedAfterwards) {
    LocalAdNetwork net(Fast());
    FullScreenProbe p;
    p.Load(net, AdKind::Interstitial);
    net.Tick(1.0f);
    p.Show();
    EXPECT_TRUE(net.IsFullScreenAdShowing());
    // Showing spends the ad at once, before its opened event is delivered, so a second Show in the
    // same frame is already refused.
    EXPECT_FALSE(p.CanShow());
    EXPECT_THAT(p.log, IsEmpty());  // events wait for the frame loop
    net.Tick(4.0f);
    EXPECT_THAT(p.log, ElementsAre("opened", "impression", "paid"));
    // 4 of 5 seconds have passed. A refused press changes nothing: the ad stays and the countdown
    // goes on, so one more second activates the button.
    EXPECT_FALSE(net.PressClose());
    net.Tick(1.0f);
    EXPECT_TRUE(net.CloseButtonActive());
    EXPECT_TRUE(net.PressClose());
    EXPECT_FALSE(net.IsFullScreenAdShowing());
    // The ad has left the screen, but the closed event is still waiting; code that resumes the
    // game on that event does so one Tick later.
    EXPECT_EQ(p.log.size(), 3u);
    net.Tick(0.0f);
    EXPECT_THAT(p.log, ElementsAre("opened", "impression", "paid", "closed"));
}

TEST(LocalAdNetwork, RewardedAdPaysOnlyWhenWatchedToTheEnd) {
    struct Case {
        float watchSeconds;
        bool paidAfterClose;
        std::vector<std::string> expected;
    };
    // All four times are past the 2 second skip limit, so closing works in each. 9.9 seconds earn
    // nothing and exactly 10 earn the reward, so the limit itself counts as watched. Unlike an
    // interstitial, a rewarded ad reports paid only along with a reward, and
    // rewardedPaidAfterClose moves that event behind closed. Callers must therefore accept both
    // orders.
    const Case cases[] = {
        {3.0f, false, {"opened", "impression", "closed"}},
        {9.9f, false, {"opened", "impression", "closed"}},
        {10.0f, false, {"opened", "impression", "reward coins 1", "paid", "closed"}},
        {12.0f, true, {"opened", "impression", "reward coins 1", "closed", "paid"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.watchSeconds);
        LocalAdNetworkSettings s = Fast();
        s.rewardedPaidAfterClose = c.paidAfterClose;
        LocalAdNetwork net(s);
        FullScreenProbe p;
        p.Load(net, AdKind::Rewarded);
        net.Tick(1.0f);
        p.Show([&](const Reward& r) {
            p.log.push_back("reward " + r.type + " " + std::to_string(static_cast<int>(r.amount)));
        });
        net.Tick(c.watchSeconds);
        ASSERT_TRUE(net.PressClose());
        net.Tick(0.0f);
        EXPECT_EQ(p.log, c.expected);
    }
}

TEST(LocalAdNetwork, RewardedCloseButtonWaitsForTheSkipTime) {
    LocalAdNetwork net(Fast());
    FullScreenProbe p;
    p.Load(net, AdKind::Rewarded);
    net.Tick(1.0f);
    p.Show();
    // 1.9 seconds are just short of the skip time, and another 0.1 reaches it. Closing is then
    // possible long before the 10 seconds that earn the reward.
    net.Tick(1.9f);
    EXPECT_FALSE(net.PressClose());
    net.Tick(0.1f);
    EXPECT_TRUE(net.PressClose());
}

TEST(LocalAdNetwork, ScriptedShowFailureRaisesFailedToShowAndUsesTheAd) {
    for (AdKind kind : {AdKind::Interstitial, AdKind::Rewarded}) {
        SCOPED_TRACE(ToString(kind));
        LocalAdNetwork net(Fast());
        net.FailNextShows(kind, 1, 7);
        FullScreenProbe p;
        p.Load(net, kind);
        net.Tick(1.0f);
        // The ad loaded normally, so the failure that follows belongs to showing alone. It still
        // uses the ad up: CanShow turns false although nothing appeared, and the owner has to load
        // a new one after the failed event.
        ASSERT_TRUE(p.CanShow());
        p.Show();
        EXPECT_FALSE(net.IsFullScreenAdShowing());
        EXPECT_FALSE(p.CanShow());
        net.Tick(0.0f);
        EXPECT_THAT(p.log, ElementsAre("failed 7"));
    }
}

TEST(LocalAdNetwork, ShowingAUsedAdOrASecondAdAtOnceFails) {
    LocalAdNetwork net(Fast());
    FullScreenProbe first, second;
    first.Load(net, AdKind::Interstitial);
    second.Load(net, AdKind::Rewarded);
    net.Tick(1.0f);
    first.Show();
    // The first ad holds the screen from its Show call on, so this one is refused in the same
    // frame, before any Tick.
    second.Show();
    net.Tick(5.0f);
    ASSERT_TRUE(net.PressClose());
    // The screen is free again, so this failure comes from the ad being spent. It is queued behind
    // the closed event, which keeps the log in the order in which things happened.
    first.Show();
    net.Tick(0.0f);
    EXPECT_THAT(first.log, ElementsAre("opened", "impression", "paid", "closed",
                                       "failed " + std::to_string(ErrorCode::AdReused)));
    EXPECT_THAT(second.log, ElementsAre("failed " + std::to_string(ErrorCode::AnotherAdShowing)));
    EXPECT_TRUE(second.CanShow());  // not spent: it never opened
}

TEST(LocalAdNetwork, ClosedHandlerMayReplaceTheAdAndAnEarnedRewardStillArrives) {
    LocalAdNetworkSettings s = Fast();
    // Puts paid behind closed, so the payment is still owed when the closed handler destroys the
    // ad.
    s.rewardedPaidAfterClose = true;
    LocalAdNetwork net(s);
    std::unique_ptr<RewardedAd> ad;
    std::vector<std::string> log;
    auto load = [&] {
        RewardedAd::Load(net, "unit", AdRequest::Builder().Build(),
                         [&](std::unique_ptr<RewardedAd> loaded, const std::optional<AdError>&) {
                             ad = std::move(loaded);
                             ad->onAdPaid = [&](const AdValue&) { log.push_back("paid"); };
                             ad->onAdFullScreenContentClosed = [&] {
                                 log.push_back("closed");
                                 // This destroys the ad, and with it the handler that is running.
                                 // The entry logged after it and the later paid event show that
                                 // the network keeps both handlers alive past the ad. The paid
                                 // handler uses only the log, not the ad, so it may run this late.
                                 ad.reset();  // as an ad manager does before its next request
                                 log.push_back("replaced");
                             };
                         });
    };
    load();
    net.Tick(1.0f);
    ad->Show({});
    net.Tick(10.0f);
    ASSERT_TRUE(net.PressClose());
    net.Tick(0.0f);
    EXPECT_THAT(log, ElementsAre("closed", "replaced", "paid"));
    EXPECT_EQ(ad, nullptr);
}

TEST(LocalAdNetwork, EventsOfADestroyedAdAreDropped) {
    LocalAdNetwork net(Fast());
    FullScreenProbe p;
    p.Load(net, AdKind::Interstitial);
    net.Tick(1.0f);
    p.Show();
    // Show has already queued the opened, impression and paid events. Destroying the ad before a
    // Tick delivers them discards them, so an owner that gives up an ad does not hear from it
    // again. A payment owed for an earned reward is the exception tested above.
    p.interstitial->Destroy();
    EXPECT_FALSE(net.IsFullScreenAdShowing());  // leaves the screen with it
    net.Tick(1.0f);
    EXPECT_THAT(p.log, IsEmpty());

    bool loaded = false;
    auto banner = net.CreateBannerView("unit", AdSize::Banner(), AdPosition::Bottom);
    banner->onBannerAdLoaded = [&] { loaded = true; };
    banner->LoadAd(AdRequest::Builder().Build());
    // The load is still pending here. Its handler must not run once the second has passed, and the
    // view is gone from the network's list.
    banner->Destroy();
    banner->Show();  // ignored once destroyed
    net.Tick(1.0f);
    EXPECT_FALSE(loaded);
    EXPECT_THAT(net.Banners(), IsEmpty());
}

TEST(LocalAdNetwork, AdsOutlivingTheNetworkAreHarmless) {
    std::unique_ptr<BannerView> banner;
    FullScreenProbe p;
    {
        LocalAdNetwork net(Fast());
        banner = net.CreateBannerView("unit", AdSize::Banner(), AdPosition::Bottom);
        p.Load(net, AdKind::Rewarded);
        net.Tick(1.0f);
    }
    // The network was destroyed at the end of the block above, while the banner and the rewarded
    // ad live on. Each call from here must cope without it: CanShowAd turns false even though the
    // ad had loaded and was never shown, and the two resets run the destructors in the same
    // situation.
    banner->LoadAd(AdRequest::Builder().Build());
    banner->Show();
    EXPECT_FALSE(p.rewarded->CanShowAd());
    p.rewarded->Show({});
    banner.reset();
    p.rewarded.reset();
}

TEST(LocalAdNetwork, HiddenBannerStaysHiddenAfterLoadingAndCountsAnImpressionOnceShown) {
    LocalAdNetwork net(Fast());
    std::vector<std::string> log;
    auto banner = net.CreateBannerView("unit", AdSize::MediumRectangle(), AdPosition::TopRight);
    banner->onBannerAdLoaded = [&] { log.push_back("loaded"); };
    banner->onAdImpressionRecorded = [&] { log.push_back("impression"); };
    banner->onAdPaid = [&](const AdValue&) { log.push_back("paid"); };
    EXPECT_TRUE(net.Banners()[0].visible);  // a new view shows itself once loaded
    banner->LoadAd(AdRequest::Builder().Build());
    banner->Hide();
    net.Tick(1.0f);
    // A further second with the banner loaded but hidden; if hidden time counted as a view, an
    // impression would be logged here.
    net.Tick(1.0f);
    EXPECT_THAT(log, ElementsAre("loaded"));
    EXPECT_FALSE(net.Banners()[0].visible);
    banner->Show();
    net.Tick(0.0f);
    // Hiding and showing again must not count a second impression or payment for the same loaded
    // ad.
    banner->Hide();
    banner->Show();
    net.Tick(0.0f);
    EXPECT_THAT(log, ElementsAre("loaded", "impression", "paid"));
}

TEST(LocalAdNetwork, RecordsRequestsWithKeywordsExtrasAndTheConfigurationInForce) {
    LocalAdNetwork net(Fast());
    net.SetAppPauseOnFullScreenAd(true);
    net.SetRequestConfiguration(RequestConfiguration::Builder()
                                    .SetTagForChildDirectedTreatment(TagForChildDirectedTreatment::False)
                                    .Build());
    const AdRequest personal = AdRequest::Builder().AddKeyword("game").Build();
    const AdRequest nonPersonal = AdRequest::Builder().AddKeyword("game").AddExtra("npa", "1").Build();
    auto banner = net.CreateBannerView("b1", AdSize::Banner(), AdPosition::Bottom);
    banner->LoadAd(personal);
    // No Tick follows, so the loads stay pending and the empty callbacks are not needed. Requests
    // are recorded when they are made, not when they complete.
    net.LoadInterstitialAd("i1", nonPersonal, {});
    net.LoadRewardedAd("r1", nonPersonal, {});

    const auto requests = net.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].kind, AdKind::Banner);
    EXPECT_EQ(requests[0].adUnitId, "b1");
    EXPECT_EQ(requests[0].bannerId, 1);
    EXPECT_THAT(requests[0].request.Keywords(), ElementsAre("game"));
    EXPECT_TRUE(requests[0].request.Extras().empty());
    EXPECT_EQ(requests[1].kind, AdKind::Interstitial);
    EXPECT_EQ(requests[1].request.GetExtra("npa"), "1");
    EXPECT_EQ(requests[2].kind, AdKind::Rewarded);
    EXPECT_EQ(requests[2].adUnitId, "r1");
    for (const auto& r : requests) {
        // Each record carries the configuration that was set when the request was made, so a test
        // can prove that the settings were in place before the first request went out.
        EXPECT_EQ(r.configuration.tagForChildDirectedTreatment, TagForChildDirectedTreatment::False);
    }
    EXPECT_TRUE(net.AppPauseOnFullScreenAd());
    // The calls are kept as text in the order they were made, with banners numbered from 1.
    // Changing the wording of an entry breaks this comparison.
    EXPECT_THAT(net.Calls(),
                ElementsAre("SetAppPauseOnFullScreenAd(true)",
                            "SetRequestConfiguration(tagForChildDirectedTreatment=False)",
                            "CreateBannerView #1 unit=b1 size=320x50 position=Bottom", "BannerView #1 LoadAd",
                            "LoadInterstitialAd unit=i1", "LoadRewardedAd unit=r1"));
}

TEST(AdRequest, BuilderKeepsKeywordsOnceAndTheLastValueOfAnExtra) {
    const AdRequest r = AdRequest::Builder()
                            .AddKeyword("game")
                            .AddKeyword("")
                            .AddKeyword("golf")
                            .AddKeyword("game")
                            .AddExtra("npa", "0")
                            .AddExtra("", "dropped")
                            .AddExtra("npa", "1")
                            .Build();
    // The repeated keyword keeps its first place and is not added again, while for the extra the
    // later value "1" replaces "0". A key that was not added gives no value rather than an empty
    // one.
    EXPECT_THAT(r.Keywords(), ElementsAre("game", "golf"));
    EXPECT_EQ(r.Extras().size(), 1u);
    EXPECT_EQ(r.GetExtra("npa"), "1");
    EXPECT_EQ(r.GetExtra("missing"), std::nullopt);
}

TEST(LocalAdNetwork, PointerGoesToTheFullScreenAdAndItsCloseButton) {
    LocalAdNetwork net(Fast());
    // Pointer positions are in pixels of this size, so it has to match the size passed to
    // LayOutFullScreenAd below, or the computed centre would miss the button.
    net.SetScreenSize(1600, 720);
    FullScreenProbe p;
    p.Load(net, AdKind::Interstitial);
    net.Tick(1.0f);
    EXPECT_FALSE(net.HandlePointer(true, true, 800, 360));  // nothing shows: the game gets it
    p.Show();
    net.Tick(0.0f);
    const PixelRect close = LayOutFullScreenAd(1600, 720).closeButton;
    const int cx = close.x + close.w / 2, cy = close.y + close.h / 2;

    // The first flag means the button went down and the second that it came up; both together are
    // a whole tap within one frame. The return value says whether the ad took the input, and the
    // game should act on it only when it is false.
    EXPECT_TRUE(net.HandlePointer(true, true, cx, cy));  // too early: taken but not closed
    EXPECT_TRUE(net.IsFullScreenAdShowing());
    net.Tick(5.0f);
    // Closing needs both the press and the release on the button, so a player can still slide off
    // it to change their mind. The two calls at the end that press and release on it do close the
    // ad.
    EXPECT_TRUE(net.HandlePointer(true, false, cx, cy));  // pressed on close, released on the ad body
    EXPECT_TRUE(net.HandlePointer(false, true, 800, 360));
    EXPECT_TRUE(net.IsFullScreenAdShowing());
    EXPECT_TRUE(net.HandlePointer(true, true, 800, 360));  // taps on the ad count one click
    EXPECT_TRUE(net.HandlePointer(true, true, 810, 360));
    EXPECT_TRUE(net.HandlePointer(true, false, cx, cy));
    EXPECT_TRUE(net.HandlePointer(false, true, cx, cy));
    EXPECT_FALSE(net.IsFullScreenAdShowing());
    net.Tick(0.0f);
    EXPECT_THAT(p.log, ElementsAre("opened", "impression", "paid", "clicked", "closed"));
    EXPECT_FALSE(net.HandlePointer(true, true, cx, cy));
}

TEST(LocalAdNetwork, PressOnAVisibleBannerIsTakenAndClicks) {
    LocalAdNetwork net(Fast());
    net.SetScreenSize(1600, 720);
    int clicks = 0;
    auto banner = net.CreateBannerView("unit", AdSize::Banner(), AdPosition::Bottom);
    banner->onAdClicked = [&] { ++clicks; };
    banner->LoadAd(AdRequest::Builder().Build());
    EXPECT_FALSE(net.HandlePointer(true, true, 800, 700));  // not loaded yet: not there
    net.Tick(1.0f);
    const PixelRect r = BannerRect(AdSize::Banner(), AdPosition::Bottom, 1600, 720);
    // The banner covers x 480 to 1120 and y 620 to 720, so x = 475 is just outside and goes to the
    // game. The press, the move and the release inside are all taken, so the game does not see
    // half a gesture, and together they make one click.
    EXPECT_FALSE(net.HandlePointer(true, true, r.x - 5, r.y + 5));
    EXPECT_TRUE(net.HandlePointer(true, false, r.x + 5, r.y + 5));
    EXPECT_TRUE(net.HandlePointer(false, false, r.x + 10, r.y + 5));
    EXPECT_TRUE(net.HandlePointer(false, true, r.x + 10, r.y + 5));
    banner->Hide();
    EXPECT_FALSE(net.HandlePointer(true, true, r.x + 5, r.y + 5));
    // Clicks are reported by a Tick like other events, so the count is read after one.
    net.Tick(0.0f);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace qe::Ads
