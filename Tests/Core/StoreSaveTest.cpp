// The engine's services are always there; values written without an explicit save still reach
// the disk soon, and at every scene change.
#include <gtest/gtest.h>

#include "Driver/GameDriver.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Platform/UrlOpener.h"
#include "Engine/Storage/PlayerPrefs.h"

using namespace qe;

namespace {

// Opens a second store on the same file, so it sees what has been written there and not what the
// game's own store still holds in memory. "absent" tells a missing key from a stored value.
std::string OnDisk(const qe::GameDriver& game, const std::string& key) {
    PlayerPrefs reader((game.dataDir / "prefs.db").string());
    return reader.GetString(key, "absent");
}

TEST(StoreSaveTest, UnsavedWritesReachTheDiskWithinASecondAndAtSceneChanges) {
    qe::GameDriver game{320, 240};
    game.engine.scenes.Register("A", [](Scene&) {});
    game.engine.scenes.Register("B", [](Scene&) {});
    game.Load("A");
    game.RunSeconds(2);
    game.prefs().SetString("LvlsPrefs", "10");
    EXPECT_EQ(OnDisk(game, "LvlsPrefs"), "absent");
    // Slightly over a second, to get past the delay after which a pending write is saved.
    game.RunSeconds(1.1);
    EXPECT_EQ(OnDisk(game, "LvlsPrefs"), "10");

    game.prefs().SetString("LvlsPrefs", "20");
    game.engine.scenes.LoadScene("B");
    // A single frame is far shorter than the timed save's delay, so it must be the scene change
    // that wrote the value.
    game.RunFrames(1);
    EXPECT_EQ(OnDisk(game, "LvlsPrefs"), "20");

    game.prefs().SetString("LvlsPrefs", "30");
    // No frame runs between losing focus and reading the file: the save has to happen inside the
    // call, as the game may get no more frames.
    game.engine.SetFocus(false);
    EXPECT_EQ(OnDisk(game, "LvlsPrefs"), "30");
}

TEST(EngineServicesTest, AFreshEngineHasEveryServiceAndKeepsItsStoreInMemory) {
    Engine engine;
    EXPECT_FALSE(engine.prefs().IsPersistent());
    engine.prefs().SetInt("StarsEndlessCounter", 4);
    EXPECT_EQ(engine.prefs().GetInt("StarsEndlessCounter"), 4);
    EXPECT_FALSE(engine.prefs().Save());  // nothing on disk, and no fault either
    EXPECT_GT(engine.audio().SampleRate(), 0);
    EXPECT_TRUE(engine.urlOpener().Open("https://example.com/"));  // recorded, never opened
    // The cast to a reference throws if the default opener is of another type, so the test fails
    // at once instead of going on.
    auto& recorded = dynamic_cast<RecordingUrlOpener&>(engine.urlOpener());
    EXPECT_EQ(recorded.Opened(), std::vector<std::string>{"https://example.com/"});
    // Asking twice must give the same object, not a new service on each call.
    EXPECT_EQ(&engine.web(), &engine.web());
}

TEST(EngineServicesTest, ReopeningTheStoreSavesTheOldOneFirst) {
    qe::GameDriver game{320, 240};
    game.prefs().SetString("LvlsPrefs", "3");
    // The value was never saved explicitly, so finding it after reopening shows that the old store
    // wrote it out before it was replaced.
    game.ReopenStore();
    EXPECT_TRUE(game.prefs().IsPersistent());
    EXPECT_EQ(game.prefs().GetString("LvlsPrefs"), "3");
    game.engine.OpenPrefs("");
    // The newly opened store starts without the key, while the file of the earlier one keeps its
    // value.
    EXPECT_FALSE(game.prefs().HasKey("LvlsPrefs"));
    EXPECT_EQ(OnDisk(game, "LvlsPrefs"), "3");
}

}  // namespace
