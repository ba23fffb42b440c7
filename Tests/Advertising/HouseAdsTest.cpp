// The house-ads area shows one promotion button each time, in an order that repeats no button
// before all have been shown and lasts the whole run.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "Assets/Scripts/ScriptsGlobal/GlobalStaticVariables.h"
#include "Assets/Scripts/ScriptsHouseAds/HouseAdsContr.h"
#include "Tests/Advertising/AdsGame.h"

namespace qarvel::test {
namespace {

struct Area {
    explicit Area(AdsGame& g, int buttons, bool shuffle) {
        g.driver.Load("AdsTest");
        qe::Scene& scene = *g.driver.engine.scenes.ActiveScene();
        qe::SceneObject* object = scene.CreateObject("HouseAds");
        object->SetActive(false);
        house = object->AddComponent<HouseAdsContr>();
        house->shuffleList = shuffle;
        house->buttonHadsOtherObjs = scene.CreateObject("Other", object);
        for (int i = 0; i < buttons; ++i)
            house->buttonHouseAdsObjs.push_back(scene.CreateObject("Button" + std::to_string(i), object));
    }
    // Opens the area once; the index of the one button it shows, or -1.
    int Show() {
        house->gameObject->SetActive(false);
        house->gameObject->SetActive(true);
        int shown = -1;
        for (size_t i = 0; i < house->buttonHouseAdsObjs.size(); ++i) {
            if (!house->buttonHouseAdsObjs[i]->ActiveSelf()) {
                continue;
            }
            EXPECT_EQ(shown, -1) << "more than one button shows";
            shown = static_cast<int>(i);
        }
        EXPECT_TRUE(house->buttonHadsOtherObjs->ActiveSelf());
        return shown;
    }
    HouseAdsContr* house = nullptr;
};

TEST(HouseAds, InIndexOrderWithoutShufflingAndOneButtonEveryTime) {
    AdsGame g;
    Area four(g, 4, false);
    std::vector<int> seen;
    for (int i = 0; i < 6; ++i)
        seen.push_back(four.Show());
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 0, 1}));

    GlobalStaticVariables::tmpHouseAdsOrder.clear();
    Area one(g, 1, true);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(one.Show(), 0);
}

TEST(HouseAds, ShuffledOrdersShowEveryButtonOnceARoundAndLastTheRun) {
    AdsGame g;
    Area area(g, 5, true);
    std::vector<int> firstRound;
    for (int round = 0; round < 4; ++round) {
        std::set<int> shown;
        std::vector<int> order;
        for (int i = 0; i < 5; ++i) {
            const int b = area.Show();
            shown.insert(b);
            order.push_back(b);
        }
        EXPECT_EQ(shown.size(), 5u) << "round " << round;
        if (round == 0) {
            firstRound = order;
        }
    }
    EXPECT_NE(firstRound, (std::vector<int>{0, 1, 2, 3, 4})) << "seed 1 shuffles";

    // The order is run state: a new scene's area goes on where the last one stopped.
    area.Show();
    const auto left = GlobalStaticVariables::tmpHouseAdsOrder;
    Area next(g, 5, true);
    EXPECT_EQ(next.Show(), left.front());
}

}  // namespace
}  // namespace qarvel::test
