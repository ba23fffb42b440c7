// The prompt counter: the rate and share panels open at set counts of next-course presses, at the
// start of the scene after the press, the rate panel only until the player went to rate.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Assets/Scripts/ScriptsMain/CountersEvents.h"
#include "Engine/Core/Scene.h"
#include "Tests/Outcome/OutcomeGame.h"

namespace qarvel {
namespace {

using outcometest::OutcomeGame;
using outcometest::Prog;

class PromptCounterTest : public ::testing::Test {
protected:
    void SetUp() override {
        g.Boot();
        g.StartCourse(0, Prog("0"));
        counter = g.game.Find<CountersEvents>();
        ASSERT_NE(counter, nullptr);
        qe::Scene& scene = *g.game.engine.scenes.ActiveScene();
        counter->countersEventsCounterMax = 10;
        counter->showCounterPanelRateAppObj = 3;
        counter->showCounterPanelShareObj = 7;
        counter->panelRateAppObj = scene.CreateObject("PanelRateApp");
        counter->panelShareObj = scene.CreateObject("PanelShare");
        counter->panelRateAppObj->SetActive(false);
        counter->panelShareObj->SetActive(false);
    }

    // One press and the start of the scene after it; which panels it opened ("R", "S").
    std::string Press() {
        counter->CounterIncrease();
        counter->Start();
        std::string opened = std::string(counter->panelRateAppObj->ActiveSelf() ? "R" : "") +
                             (counter->panelShareObj->ActiveSelf() ? "S" : "");
        counter->panelRateAppObj->SetActive(false);
        counter->panelShareObj->SetActive(false);
        return opened;
    }

    OutcomeGame g;
    CountersEvents* counter = nullptr;
};

TEST_F(PromptCounterTest, EachPanelOpensOnceInEveryCycleOfPresses) {
    std::vector<int> rate, share;
    for (int press = 1; press <= 25; ++press) {
        const std::string opened = Press();
        if (opened.find('R') != std::string::npos) rate.push_back(press);
        if (opened.find('S') != std::string::npos) share.push_back(press);
    }
    EXPECT_EQ(rate, (std::vector<int>{3, 13, 23}));
    EXPECT_EQ(share, (std::vector<int>{7, 17}));
}

TEST_F(PromptCounterTest, OnceThePlayerWentToRateOnlyTheShareComes) {
    g.Prefs().SetInt(PrefsKeys::RateApp, 1);
    counter->showCounterPanelShareObj = 3;
    for (int press = 1; press < 3; ++press) {
        EXPECT_EQ(Press(), "");
    }
    EXPECT_EQ(Press(), "S");
}

TEST_F(PromptCounterTest, ACountOfZeroComesWithEveryWrap) {
    counter->countersEventsCounterMax = 4;
    counter->showCounterPanelRateAppObj = 0;
    counter->showCounterPanelShareObj = 0;
    std::string seen;
    for (int press = 1; press <= 8; ++press) {
        seen += Press().empty() ? "." : "+";
    }
    EXPECT_EQ(seen, "...+...+");
}

TEST_F(PromptCounterTest, AStartWithoutAPressOpensNothing) {
    counter->Start();
    EXPECT_FALSE(counter->panelRateAppObj->ActiveSelf());
    EXPECT_FALSE(counter->panelShareObj->ActiveSelf());
}

}  // namespace
}  // namespace qarvel
