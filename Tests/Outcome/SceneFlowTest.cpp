// The scenes around play: the start-up scene's choice between the training run and the menu, the
// pack-completed scenes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Assets/Scripts/ScriptsGeneral/ExternalLinks.h"
#include "Assets/Scripts/ScriptsGlobal/ProgressString.h"
#include "Assets/Scripts/ScriptsGlobal/RunState.h"
#include "Engine/Platform/ShareSheet.h"
#include "Tests/Outcome/OutcomeGame.h"

namespace qarvel {
namespace {

using outcometest::OutcomeGame;
using outcometest::Prog;

class SceneFlowTest : public ::testing::Test {
protected:
    OutcomeGame g;
};

TEST_F(SceneFlowTest, AFreshStartBeginsTheTrainingRunAfterASecond) {
    EXPECT_EQ(FirstSceneName(), "HouseAds");
    g.game.Load(FirstSceneName());
    // The first start shows no carousel: the start-up scene follows at once.
    ASSERT_TRUE(g.game.RunUntil([&] { return g.SceneName() == "Initialize"; }, 2));
    // The new player's string is there as soon as the scene is made.
    EXPECT_EQ(g.Progress(), GlobalStaticVariables::levelsPrefs);
    EXPECT_NE(SoundManager::instance, nullptr);

    const double start = g.Now();
    ASSERT_GT(g.SecondsUntil([&] { return g.SceneName() == "MainScene"; }, 200), 0);
    EXPECT_NEAR(g.Now() - start, 1.1, 0.05);
    EXPECT_EQ(g.OnDisk(PrefsKeys::LevelsTraining), "true");
    EXPECT_EQ(GlobalStaticVariables::tmpLastLevelPosition, 0);
    EXPECT_FALSE(GlobalStaticVariables::tmpModeEndless);
    EXPECT_EQ(GlobalStaticVariables::tmpLevelStartNumber, 0);
    EXPECT_EQ(GlobalStaticVariables::tmpLevelEndNumber, 100);
}

TEST_F(SceneFlowTest, AFreshInstallSkipsThroughTheTrainingRunAndTheNextStartOpensTheMenu) {
    g.game.Load(FirstSceneName());
    for (int course = 0; course < 4; ++course) {
        SCOPED_TRACE(course);
        ASSERT_GT(g.SecondsUntil([&] { return g.SceneName() == "MainScene"; }, 200), -1);
        g.game.RunFrames(2);
        EXPECT_EQ(GlobalStaticVariables::tmpLastLevelPosition, course);
        const long long loads = g.Loads();
        g.TapIn("UIAnchorTopLeft", "ButtonMenu");
        ASSERT_GT(g.SecondsUntil([&] { return g.Loads() > loads; }, 60), 0);
    }
    EXPECT_EQ(g.SceneName(), "LevelManager");
    EXPECT_EQ(g.Progress(), Prog("11110"));

    // The next run of the application.
    g.game.engine.scenes.DestroyAll();
    runState = qe::OfflineRunState();
    g.game.ReopenStore();
    g.game.Load(FirstSceneName());
    // The carousel finds no list (offline) and hands over; the start-up scene opens the menu.
    ASSERT_GT(g.SecondsUntil([&] { return g.SceneName() == "LevelManager"; }, 600), 0);
    EXPECT_EQ(g.SceneName(), "LevelManager");
    EXPECT_EQ(g.Progress(), Prog("11110"));
}

TEST_F(SceneFlowTest, TheStartUpSceneChoosesByTheStoredTrainingFlag) {
    struct Case {
        const char* stored;
        const char* scene;
        int position;
    };
    // A run ended during the training run starts it again from the first course.
    const Case cases[] = {{"true", "MainScene", 0}, {"false", "LevelManager", 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        OutcomeGame run;
        run.Prefs().SetString(PrefsKeys::LevelsTraining, c.stored);
        run.Prefs().SetString(PrefsKeys::LvlsPrefs, Prog("3330"));
        GlobalStaticVariables::tmpLastLevelPosition = 7;
        run.game.Load("Initialize");
        run.game.RunSeconds(1.2);
        EXPECT_EQ(run.SceneName(), c.scene);
        EXPECT_EQ(GlobalStaticVariables::tmpLastLevelPosition, c.position);
        EXPECT_EQ(run.Progress(), Prog("3330"));  // the courses already open stay open
    }
}

TEST_F(SceneFlowTest, TheStartUpSceneRepairsADamagedProgressString) {
    g.Prefs().SetString(PrefsKeys::LvlsPrefs, "32?");
    g.game.Load("Initialize");
    EXPECT_EQ(g.Progress(), Prog("320"));
}

TEST_F(SceneFlowTest, APackCompletedSceneCheersAndItsHomeButtonOpensTheMenu) {
    for (const char* scene : {"Pack1Completed", "Pack2Completed"}) {
        SCOPED_TRACE(scene);
        OutcomeGame run;
        run.Boot();
        GlobalStaticVariables::tmpButtonNext = true;
        GlobalStaticVariables::tmpNextLevelUnlocked = false;
        run.game.Load(scene);
        EXPECT_FALSE(GlobalStaticVariables::tmpButtonNext);
        EXPECT_TRUE(GlobalStaticVariables::tmpNextLevelUnlocked);
        run.game.RunFrames(1);
        ASSERT_EQ(run.Played("clap").size(), 1u);
        EXPECT_TRUE(run.Played("whistle").empty());
        run.game.RunSeconds(1.05);
        ASSERT_EQ(run.Played("whistle").size(), 1u);
        EXPECT_NEAR(run.Played("whistle")[0].time - run.Played("clap")[0].time, 1.0, 0.05);

        // The share and rate prompts open over the scene; the home button lies under them.
        const long long loads = run.Loads();
        run.Tap(run.Obj("ButtonHome"));
        run.game.RunSeconds(0.2);
        EXPECT_EQ(run.Loads(), loads);
        run.TapIn("PanelRateApp", "ButtonClose");
        run.TapIn("PanelShare", "ButtonClose");
        run.Tap(run.Obj("ButtonHome"));
        EXPECT_FALSE(run.Played("click").empty());
        run.game.RunSeconds(0.2);
        EXPECT_EQ(run.SceneName(), "LevelManager");
    }
}

// The share prompt offers the native sheet only where the platform has one (a phone's browser that
// can share files); its button then hands the sheet the game's picture as a PNG file.
TEST(SceneFlowShare, TheShareButtonIsOfferedOnlyWithAShareSheetAndSharesThePicture) {
    for (const bool available : {false, true}) {
        SCOPED_TRACE(available ? "with a share sheet" : "without one");
        OutcomeGame run;
        auto owned = std::make_unique<qe::RecordingShareService>();
        qe::RecordingShareService* sheet = owned.get();
        sheet->SetAvailable(available);
        run.game.engine.SetShareService(std::move(owned));
        const std::filesystem::path cache = run.game.dataDir / "cache";
        run.game.engine.cacheDir = cache;
        run.Boot();
        run.game.Load("Pack1Completed");
        run.game.RunFrames(1);
        ASSERT_TRUE(OutcomeGame::Shown(run.Obj("PanelShare")));
        qe::SceneObject* share = OutcomeGame::Child(run.Obj("PanelShare"), "ButtonShare");
        EXPECT_EQ(share != nullptr, available);
        // Mail and the tweet are there either way.
        EXPECT_NE(OutcomeGame::Child(run.Obj("PanelShare"), "ButtonEMailSend"), nullptr);
        EXPECT_NE(OutcomeGame::Child(run.Obj("PanelShare"), "ButtonShareTwitter"), nullptr);
        if (!share) continue;
        run.TapIn("PanelRateApp", "ButtonClose");  // the rate prompt lies on top
        run.Tap(share);
        run.game.RunSeconds(0.2);
        ASSERT_EQ(sheet->Shown().size(), 1u);
        const std::string file = (cache / ExternalLinks::kShareFileName).string();
        EXPECT_EQ(sheet->Shown()[0].files, std::vector<std::string>{file});
        std::ifstream in(file, std::ios::binary);
        const std::vector<unsigned char> png{std::istreambuf_iterator<char>(in), {}};
        ASSERT_GT(png.size(), 24u);
        const std::vector<unsigned char> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        EXPECT_EQ(std::vector<unsigned char>(png.begin(), png.begin() + 8), signature);
        // A real picture, not an empty one: the width in its header.
        const unsigned width = (png[16] << 24) | (png[17] << 16) | (png[18] << 8) | png[19];
        EXPECT_GE(width, 64u);
    }
}

}  // namespace
}  // namespace qarvel
