// The house-ads scene against a local web server: the first start skips it, a good list shows the
// carousel, and every kind of failure hands over to the start-up scene.
#include <gtest/gtest.h>

#include <string>

#include "Assets/Packages/HouseAds/Hads.h"
#include "Assets/Scripts/ScriptsGlobal/PrefsKeys.h"
#include "Engine/Platform/UrlOpener.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIImage.h"
#include "Tests/HouseAds/OnlineGame.h"
#include "Tests/Net/TestPictures.h"

namespace qarvel::test {
namespace {

using qe::test::HttpReply;

// Starts the scene in two steps, so that a test can set the list route between construction and
// Start. The picture routes are in place from the beginning; a list names bare files such as
// a.png, which are looked up under the picture base set by OnlineGame.
struct HouseAdsGame : OnlineGame {
    explicit HouseAdsGame(bool startedBefore = true) {
        // The mark has to be stored before the scene loads, since without it the scene takes the
        // run for a first start and skips the carousel.
        if (startedBefore) {
            driver.prefs().SetInt(PrefsKeys::HouseAdsFirstStart, 1);
        }
        for (const char* name : {"a.png", "b.png", "c.png"}) {
            server.Route(std::string("/pictures/") + name, HttpReply::Text(qe::test::MakePng(64, 36)));
        }
    }
    void Start() {
        driver.Load("HouseAds");
        Frames(1);
    }
    Hads& hads() { return *driver.Find<Hads>(); }
    // An object that does not exist counts as not shown, so the check also works after the scene
    // has changed.
    bool Shown(const char* name) {
        qe::SceneObject* o = driver.Object(name);
        return o && o->ActiveInHierarchy();
    }
};

// The four lines share one group, so whichever line is drawn picks them all, and the empty field 1
// asks for no shuffle. With this game's line dropped the order is fixed: 0 bowling, 1 archery, 2
// darts.
const std::string kThreeGames =
    "g,,,bowling,,a.png,https://games.example/bowling,,FF8800,,Bowl,FFFFFF,,,30\n"
    "g,,,archery,,b.png,https://games.example/archery\n"
    "g,,,minigolfqarvel,,self.png,https://games.example/self\n"
    "g,,,darts,,c.png,javascript:alert(1)";

TEST(HouseAdsScene, TheFirstStartSkipsTheCarouselAndRemembersIt) {
    HouseAdsGame g(false);
    g.Start();
    EXPECT_TRUE(g.driver.prefs().HasKey(PrefsKeys::HouseAdsFirstStart));
    EXPECT_EQ(g.Scene(), "Initialize");
    // The skip is decided before anything is fetched, so the server sees no request for the list.
    EXPECT_EQ(g.server.RequestCount("/list.txt"), 0u);
}

TEST(HouseAdsScene, AGoodListShowsTheCarouselWithPagingBothWaysAndItsButtons) {
    HouseAdsGame g;
    g.server.Route("/list.txt", HttpReply::Text(kThreeGames));
    g.Start();
    ASSERT_TRUE(g.Until([&] { return g.Shown("ButtonPlay"); }, 120));
    Hads& h = g.hads();
    EXPECT_EQ(h.dItems, 3) << "this game's own entry is dropped";
    EXPECT_FALSE(h.nextSceneIfProblem);
    EXPECT_TRUE(g.Shown("ButtonLeft") && g.Shown("ButtonRight") && g.Shown("ButtonClose") &&
                g.Shown("RadioButtons"));
    ASSERT_TRUE(h.qTex->sprite);
    EXPECT_EQ(h.qTex->sprite->texture->width(), 64);
    EXPECT_EQ(h.buttonPlayText->text, "Bowl");
    EXPECT_EQ(h.buttonPlayImage->color, qe::Color::FromBytes(0xFF, 0x88, 0x00));
    // Longer than the 3.2 seconds within which a malformed list must have moved on, so a fallback
    // timer still running would change the scene here.
    g.Seconds(3.5);
    EXPECT_EQ(g.Scene(), "HouseAds") << "a shown carousel waits for the player";

    // The index wraps at both ends: from 0 left goes to 2, then right goes back to 0 and on to 1.
    // The checks that follow therefore look at archery, whose line stops after its link.
    h.ButtonLeft();
    EXPECT_EQ(h.actualItemIdx, 2) << "left from the first is the last";
    h.ButtonRight();
    h.ButtonRight();
    EXPECT_EQ(h.actualItemIdx, 1);
    EXPECT_EQ(h.buttonPlayText->text, "Play") << "the scene's default for a line without a caption";
    EXPECT_EQ(h.radioButtons[1]->GetComponent<qe::UIImage>()->sprite, h.radioBtnChecked);
    EXPECT_EQ(h.radioButtons[0]->GetComponent<qe::UIImage>()->sprite, h.radioBtnUnchecked);

    // Opens the link of the item now in view, archery, and then leaves the carousel; two frames
    // are enough for both.
    h.ButtonOpenURL();
    g.Frames(2);
    auto& links = static_cast<qe::RecordingUrlOpener&>(g.driver.engine.urlOpener());
    ASSERT_EQ(links.Opened().size(), 1u);
    EXPECT_EQ(links.Opened()[0], "https://games.example/archery");
    EXPECT_EQ(g.Scene(), "Initialize");
}

TEST(HouseAdsScene, OnlyWebAddressesFromTheListAreOpened) {
    HouseAdsGame g;
    g.server.Route("/list.txt", HttpReply::Text("g,,,darts,,c.png,javascript:alert(1)"));
    g.Start();
    ASSERT_TRUE(g.Until([&] { return g.Shown("ButtonPlay"); }, 120));
    EXPECT_FALSE(g.Shown("ButtonLeft")) << "one entry: no paging";
    EXPECT_FALSE(g.Shown("RadioButtons"));
    g.hads().ButtonOpenURL();
    g.Frames(2);
    auto& links = static_cast<qe::RecordingUrlOpener&>(g.driver.engine.urlOpener());
    // The refused address does not hold the player back: nothing is opened, yet the scene still
    // moves on.
    EXPECT_TRUE(links.Opened().empty());
    EXPECT_EQ(g.Scene(), "Initialize");
}

TEST(HouseAdsScene, EveryFailureHandsOverToTheStartUpScene) {
    struct Case {
        const char* name;
        HttpReply list;
        double atMostSeconds;
    };
    // The list has 216 bytes, so 16 at a time make 14 pieces, and at 200 ms apart the answer takes
    // more than two real seconds.
    HttpReply slow = HttpReply::Text(kThreeGames);
    slow.pieceBytes = 16;
    slow.pieceInterval = std::chrono::milliseconds(200);
    // The first three leave nothing to show and hand over almost at once. A malformed group stops
    // the carousel instead, and the scene is left only when its wait of about three seconds runs
    // out.
    const Case cases[] = {
        {"404", HttpReply::Text("missing", 404), 0.2},
        {"empty body", HttpReply::Text(""), 0.2},
        {"only this game", HttpReply::Text("g,,,MiniGolfQarvel,,a.png"), 0.2},
        {"malformed group", HttpReply::Text("g,1"), 3.2},
        {"slow list", slow, 3.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HouseAdsGame g;
        g.server.Route("/list.txt", c.list);
        g.Start();
        // Frames would settle the network before each step, and the slow list would then arrive
        // with no virtual time gone. Running the driver directly lets 200 frames, about 3.3
        // seconds, pass meanwhile.
        if (std::string(c.name) == "slow list") {
            // A slow answer is not waited for: the virtual seconds run on.
            for (int i = 0; i < 200 && g.Scene() == "HouseAds"; ++i)
                g.driver.RunFrames(1);
        } else {
            // The frame limit follows from the seconds at 60 frames each plus two spare: 0.2 gives
            // 14 frames, 3.2 gives 194. The result of Until is not needed, as the scene name is
            // checked below.
            g.Until([&] { return g.Scene() != "HouseAds"; }, static_cast<int>(c.atMostSeconds * 60) + 2);
        }
        EXPECT_EQ(g.Scene(), "Initialize");
        EXPECT_FALSE(g.Shown("ButtonPlay"));
    }
}

TEST(HouseAdsScene, ABrokenPictureKeepsItsSlotAndTheCarouselStillShows) {
    HouseAdsGame g;
    // Replaces the good picture that the constructor put on this path.
    g.server.Route("/pictures/b.png", HttpReply::Text("not a picture at all"));
    // The first line is wrong in field 8, the button colour zzzzzz, and in field 14, the padding
    // "wide"; its other fields stay usable, so the entry is kept.
    g.server.Route("/list.txt",
                   HttpReply::Text("g,,,one,,b.png,https://games.example/one,,zzzzzz,,Go,12,,,wide\n"
                                   "g,,,two,,a.png,https://games.example/two"));
    g.Start();
    ASSERT_TRUE(g.Until([&] { return g.Shown("ButtonPlay"); }, 120));
    Hads& h = g.hads();
    EXPECT_FALSE(h.texs[0]) << "the scene's picture for that slot (none)";
    EXPECT_TRUE(h.texs[1]);
    // A colour or padding the list got wrong keeps the scene's.
    EXPECT_EQ(h.buttonPlayImage->color, qe::Color::FromBytes(0x5D, 0xBB, 0x63));
    EXPECT_EQ(h.pbPadding[0], 40);
}

}  // namespace
}  // namespace qarvel::test
