// Values written without an explicit save still reach the disk soon, and at every scene change.
#include <gtest/gtest.h>

#include "Engine/Storage/PlayerPrefs.h"
#include "Tests/Support/GameFixture.h"

using namespace qe;

namespace {

std::string OnDisk(const test::GameFixture& game, const std::string& key) {
    PlayerPrefs reader((game.dataDir / "prefs.db").string());
    return reader.GetString(key, "absent");
}

TEST(StoreSaveTest, UnsavedWritesReachTheDiskWithinASecondAndAtSceneChanges) {
    test::GameFixture game{320, 240};
    game.engine.scenes.Register("A", [](Scene&) {});
    game.engine.scenes.Register("B", [](Scene&) {});
    game.Load("A");
    game.RunSeconds(2);
    game.prefs->SetString("LvlsPrefs", "10");
    EXPECT_EQ(OnDisk(game, "LvlsPrefs"), "absent");
    game.RunSeconds(1.1);
    EXPECT_EQ(OnDisk(game, "LvlsPrefs"), "10");

    game.prefs->SetString("LvlsPrefs", "20");
    game.engine.scenes.LoadScene("B");
    game.RunFrames(1);
    EXPECT_EQ(OnDisk(game, "LvlsPrefs"), "20");

    game.prefs->SetString("LvlsPrefs", "30");
    game.engine.SetFocus(false);
    EXPECT_EQ(OnDisk(game, "LvlsPrefs"), "30");
}

}  // namespace
