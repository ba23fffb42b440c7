// Advertising around play: the ad manager's banners, the layouts the game scene alternates between
// while play is interrupted, and the scenes that hide every banner when they open.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Assets/Scripts/ScriptsGlobal/AdManager.h"
#include "Assets/Scripts/ScriptsMain/AdsPanelsHelper.h"
#include "Engine/Ads/LocalAdNetwork.h"
#include "Engine/Core/Scene.h"
#include "Tests/Outcome/OutcomeGame.h"

namespace qarvel {
namespace {

using outcometest::OutcomeGame;
using outcometest::Prog;

// A banner that remembers whether it shows.
class ProbeBanner : public qe::Ads::BannerView {
public:
    // Keeps a reference, not a copy: the manager takes ownership of the probe through a
    // unique_ptr, and the test goes on reading the state from its own bool. That bool has to stay
    // alive for as long as Show or Hide can still be called.
    explicit ProbeBanner(bool& shownFlag) : shown(shownFlag) {}
    void LoadAd(const qe::Ads::AdRequest&) override {}
    void Show() override { shown = true; }
    void Hide() override { shown = false; }
    void Destroy() override {}
    qe::Ads::AdSize GetAdSize() const override { return {}; }
    qe::Ads::AdPosition GetPosition() const override { return qe::Ads::AdPosition::Bottom; }

private:
    bool& shown;
};

// Each test gets its own game and two flags that mirror the banners. The order of Manager() and
// the scene load matters: probes put in before a load show what the load does to banners, while
// probes put in after it start from a known state.
class AdsAroundPlayTest : public ::testing::Test {
protected:
    // The network never finishes starting, so the manager requests nothing of its own.
    void SetUp() override {
        // Has to be set before Boot, because the first scene creates the manager. The cast is
        // unchecked and relies on the engine running with the local network.
        static_cast<qe::Ads::LocalAdNetwork&>(g.game.engine.ads()).Settings().initializeCompletes = false;
    }
    // The manager the first scene of a run made, with both banners up.
    AdManager& Manager() {
        // Valid only after Boot; before that there may be no instance to dereference.
        AdManager* manager = AdManager::instance;
        manager->bannerView1 = std::make_unique<ProbeBanner>(adaptiveShown);
        manager->bannerView2 = std::make_unique<ProbeBanner>(rectangleShown);
        // Set by hand, since a new probe has had no Show call. A flag found false later therefore
        // proves that Hide was called.
        adaptiveShown = rectangleShown = true;
        return *manager;
    }
    void Layout(bool adaptive, bool rectangle) {
        EXPECT_EQ(adaptiveShown, adaptive);
        EXPECT_EQ(rectangleShown, rectangle);
    }

    OutcomeGame g;
    bool adaptiveShown = false;
    bool rectangleShown = false;
};

TEST_F(AdsAroundPlayTest, TheFirstManagerStaysForTheRunAndALaterCopyGoes) {
    g.Boot();
    AdManager& first = Manager();
    EXPECT_EQ(AdManager::instance, &first);
    g.game.engine.scenes.ActiveScene()->CreateObject("AdManager")->AddComponent<AdManager>();
    // One frame gives the added copy its chance to start and to give way to the first.
    g.game.RunFrames(1);
    EXPECT_EQ(AdManager::instance, &first);
    // Loading another scene must not replace the instance either.
    g.StartCourse(0, Prog("0"));
    EXPECT_EQ(AdManager::instance, &first);
}

TEST_F(AdsAroundPlayTest, TheLayoutsAlternateAndNoBannerShowsWhileAPacedAdIsDue) {
    g.Boot();
    g.StartCourse(0, Prog("0"));
    // Called after the course has loaded, because opening the game scene hides the banners.
    AdManager& manager = Manager();
    qe::SceneObject* area = g.game.engine.scenes.ActiveScene()->CreateObject("HouseAdsArea");
    area->SetActive(false);
    AdsPanelsHelper& helper = *g.game.Find<AdsPanelsHelper>();
    // Points the helper at a plain object, so the test alone decides whether the area is active
    // before each call.
    helper.houseAdsContrObj = area;

    struct Case {
        const char* name;
        int counter;
        bool adDue;
        bool adaptive, rectangle, areaShown;
        int nextCounter;
    };
    // The counter picks the layout and then flips: 1 shows the rectangle and leaves 2, 2 shows the
    // adaptive banner with the house ads and leaves 1. An ad that is due suppresses the banner but
    // not the flip.
    const Case cases[] = {
        {"first: the medium rectangle", 1, false, false, true, false, 2},
        {"second: the adaptive banner and the house ads", 2, false, true, false, true, 1},
        {"below the range counts as the first", 0, false, false, true, false, 2},
        {"above the range counts as the second", 5, false, true, false, true, 1},
        {"ad due: nothing new", 1, true, false, false, false, 2},
        {"ad due: the house ads still come", 2, true, false, false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous row left showing; otherwise the rows that expect no banner
        // would fail on an old one.
        manager.HideAllBanners();
        area->SetActive(false);
        GlobalStaticVariables::bannerHouseAdSwitchCounter = c.counter;
        GlobalStaticVariables::timeToShowInterstitialAdOrRewardedAd = c.adDue;
        helper.ShowBannerHouseAd(true);
        Layout(c.adaptive, c.rectangle);
        EXPECT_EQ(area->ActiveSelf(), c.areaShown);
        EXPECT_EQ(GlobalStaticVariables::bannerHouseAdSwitchCounter, c.nextCounter);
    }

    // Play goes on: every banner and the house ads go, and the next layout stays where it was.
    manager.ShowBannerAdaptiveAd();
    manager.ShowBannerMediumRectangleAd();
    area->SetActive(true);
    helper.ShowBannerHouseAd(false);
    Layout(false, false);
    EXPECT_FALSE(area->ActiveSelf());
    // The last row left 1, so finding 1 here shows that hiding does not move the counter.
    EXPECT_EQ(GlobalStaticVariables::bannerHouseAdSwitchCounter, 1);
}

TEST_F(AdsAroundPlayTest, PauseAndTheFinishedPanelEachAskForTheNextLayout) {
    g.Boot();
    // Put in before the course loads, so both flags are true until the scene itself hides the
    // banners.
    Manager();
    g.StartCourse(0, Prog("0"));
    // The game scene opens with every banner hidden.
    Layout(false, false);

    g.TapIn("UIAnchorTopLeft", "ButtonMenu");
    Layout(false, true);
    g.TapIn("PauseMenuPanel", "ButtonPlay");
    Layout(false, false);
    // The pause used the first layout and moved the counter from 1 to 2; resuming left it there
    // for the finish to use.
    EXPECT_EQ(GlobalStaticVariables::bannerHouseAdSwitchCounter, 2);

    g.game.RunSeconds(0.5);
    g.Hole(2);
    // Long enough for the completion panel to finish its fade, at about 1.4 s after the ball is
    // holed.
    g.game.RunSeconds(1.5);
    ASSERT_TRUE(g.Outcome().canvasGroupLevelCompleted->interactable);
    Layout(true, false);
    EXPECT_EQ(GlobalStaticVariables::bannerHouseAdSwitchCounter, 1);
}

TEST_F(AdsAroundPlayTest, APackCompletedSceneHidesEveryBanner) {
    for (const char* scene : {"Pack1Completed", "Pack2Completed"}) {
        SCOPED_TRACE(scene);
        OutcomeGame run;
        bool adaptive = true;
        bool rectangle = true;
        // SetUp changed only the fixture's game, so this separate one needs the same setting
        // before its own Boot.
        static_cast<qe::Ads::LocalAdNetwork&>(run.game.engine.ads()).Settings().initializeCompletes = false;
        run.Boot();
        AdManager* manager = AdManager::instance;
        manager->bannerView1 = std::make_unique<ProbeBanner>(adaptive);
        manager->bannerView2 = std::make_unique<ProbeBanner>(rectangle);
        run.game.Load(scene);
        EXPECT_FALSE(adaptive);
        EXPECT_FALSE(rectangle);
    }
}

}  // namespace
}  // namespace qarvel
