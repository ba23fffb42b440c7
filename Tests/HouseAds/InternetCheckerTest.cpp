// The connectivity checker against a local web server: the overlay while no probe answers, the
// shuffled order with its pauses, focus changes, one checker a run, and the message's language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Assets/Packages/InternetChecker/InternetCheckerController.h"
#include "Assets/Packages/InternetChecker/InternetCheckerManager.h"
#include "Assets/Packages/InternetChecker/LocalizationInternet.h"
#include "Assets/Scenes/HouseAdsScene.h"
#include "Engine/Core/Scene.h"
#include "Engine/UI/Text.h"
#include "Tests/HouseAds/OnlineGame.h"

namespace qarvel::test {
namespace {

using qe::test::HttpReply;

// A game whose only scene content is the checker, with a server that answers 503 on any path
// without a route. Probes therefore fail until a test routes a path or swaps the fallback.
struct CheckerGame : OnlineGame {
    CheckerGame() {
        runState.internetCheckerControllerCreated = false;  // this test wants the checker
        driver.engine.scenes.Register("CheckerTest", [](qe::Scene& scene) { AddInternetChecker(scene); });
        server.SetFallback([](const qe::test::HttpRequestInfo&) { return HttpReply::Text("down", 503); });
    }
    InternetCheckerController& checker() { return *driver.Find<InternetCheckerController>(); }
    // The overlay and the message inside the check are separate objects: the overlay is up from
    // the start, the message only after a delay.
    bool OverlayShown() {
        qe::SceneObject* o = driver.Object("InternetCheckerManagerObjs");
        return o && o->ActiveInHierarchy();
    }
    bool ProblemShown() {
        qe::SceneObject* o = driver.Object("InternetProblem");
        return o && o->ActiveInHierarchy();
    }
    // The probed paths, in order.
    std::vector<std::string> Probed() {
        // Built anew from the server's log on each call, so two calls can differ once frames have
        // run in between.
        std::vector<std::string> out;
        for (const auto& r : server.Requests())
            out.push_back(r.path);
        return out;
    }
};

// On the virtual clock the probes fall at 1, 3, 5 and 7 seconds, then at 14 and 16. The test looks
// at 0.9, 7.2, 13.7, 14.4 and 16.6, each a little to one side of such a moment, so changing one
// pause moves the later checks too.
TEST(InternetChecker, ProbesInAShuffledOrderWithItsPausesUntilOneAnswers) {
    CheckerGame g;
    g.driver.Load("CheckerTest");
    EXPECT_TRUE(g.OverlayShown());
    // The order is random, so the expected paths are taken from the checker itself.
    const std::vector<std::string> order = g.checker().websitesShuffledList;
    ASSERT_EQ(order.size(), 4u);
    g.Seconds(0.9);
    EXPECT_TRUE(g.Probed().empty()) << "the first probe waits a second";
    // Four failures 2 s apart, then 7 s after the last, then the same order again.
    g.Seconds(0.2 + 2 * 3 + 0.1);
    EXPECT_EQ(g.Probed().size(), 4u);
    g.Seconds(6.5);
    EXPECT_EQ(g.Probed().size(), 4u);
    g.Seconds(0.7);
    ASSERT_EQ(g.Probed().size(), 5u);
    // Cuts the full address down to its last part, such as /p3, the form in which the server
    // records a path.
    const std::string firstPath = order[0].substr(order[0].rfind('/'));
    EXPECT_EQ(g.Probed()[4], firstPath);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(g.Probed()[i], order[i].substr(order[i].rfind('/')));
    EXPECT_TRUE(g.ProblemShown()) << "past the delay the message shows";

    // The next probe answers: the overlay goes.
    const std::string next = order[1].substr(order[1].rfind('/'));
    // The fifth probe went to the first address again, so the sixth goes to the second; only that
    // path is given a good answer.
    g.server.Route(next, HttpReply::Text("ok"));
    g.Seconds(2.2);
    EXPECT_FALSE(g.OverlayShown());
    EXPECT_FALSE(g.checker().webRequesting);
}

TEST(InternetChecker, FocusGainShowsTheOverlayAgainAndRestartsTheCount) {
    CheckerGame g;
    g.server.SetFallback([](const qe::test::HttpRequestInfo&) { return HttpReply::Text("ok"); });
    g.driver.Load("CheckerTest");
    g.Seconds(1.5);
    ASSERT_FALSE(g.OverlayShown()) << "the first probe answered";
    const size_t probes = g.Probed().size();

    // Five seconds would have been enough for several probes if the checker kept running without
    // focus.
    g.driver.engine.SetFocus(false);
    g.Seconds(5);
    EXPECT_EQ(g.Probed().size(), probes) << "nothing probes in the background";
    EXPECT_FALSE(g.OverlayShown());
    g.driver.engine.SetFocus(true);
    EXPECT_TRUE(g.OverlayShown());
    EXPECT_FALSE(g.ProblemShown());
    // The count is back at zero, and the one-second wait before the first probe applies again: 1.5
    // seconds later there is exactly one probe more.
    EXPECT_EQ(g.checker().websiteIdxCounter, 0);
    g.Seconds(1.5);
    EXPECT_FALSE(g.OverlayShown());
    EXPECT_EQ(g.Probed().size(), probes + 1);
}

TEST(InternetChecker, ASecondCheckerRemovesItselfAndTheFirstGoesOn) {
    CheckerGame g;
    g.driver.Load("CheckerTest");
    InternetCheckerController* first = &g.checker();
    g.Frames(2);
    // The first checker outlives the scene change, while loading the scene again builds a second
    // one beside it.
    g.driver.Load("CheckerTest");
    g.Frames(2);
    int checkers = 0;
    for (qe::SceneObject* o : g.driver.engine.scenes.AllObjects()) {
        // An object marked for destruction may still be in the list, so it is not counted.
        if (o->GetComponent<InternetCheckerController>() && !o->markedForDestroy) {
            ++checkers;
        }
    }
    EXPECT_EQ(checkers, 1);
    EXPECT_EQ(&g.checker(), first);
    g.Seconds(1.5);
    // One probe in about a second and a half fits a single checker that kept its own clock; a
    // second one still running would have added its own.
    EXPECT_EQ(g.Probed().size(), 1u) << "the first checker's probes go on";
}

TEST(InternetChecker, TheMessageFollowsTheLanguageWithRightToLeftTextsReversed) {
    struct Case {
        qe::Language language;
        std::string shown;
    };
    // Arabic and Hebrew are expected with their letters from last to first and the question mark
    // in front. A language without an entry gets the English text.
    const Case cases[] = {
        {qe::Language::English, "Internet ?"},
        {qe::Language::Vietnamese, "Internet ?"},  // not in the table
        {qe::Language::Spanish, "¿ Internet ?"},
        {qe::Language::Japanese, "インターネット ？"},
        {qe::Language::Arabic, "؟ تنرتنإ"},
        {qe::Language::Hebrew, "? תתשרמ"},
    };
    for (const Case& c : cases) {
        CheckerGame g;
        g.driver.engine.language = c.language;
        g.driver.Load("CheckerTest");
        g.Seconds(5);  // past the delay, the message shows (every probe fails)
        ASSERT_TRUE(g.ProblemShown());
        auto* label = g.driver.Find<LocalizationInternet>();
        EXPECT_EQ(label->txtText->text, c.shown) << qe::LanguageName(c.language);
    }
    // Asked without a scene; the three escaped bytes are the UTF-8 form of the full-width question
    // mark.
    EXPECT_EQ(LocalizationInternet::TextFor(qe::Language::ChineseTraditional), "互聯網 \xEF\xBC\x9F");
}

}  // namespace
}  // namespace qarvel::test
