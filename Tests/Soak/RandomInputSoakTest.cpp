// A few thousand frames of seeded random presses, drags, releases, back keys and focus changes in
// every scene. Nothing may crash (the sanitizer build catches what a plain run would not), the game
// must stay in a scene of its own, and the stored progress must stay well-formed and never go back.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <set>
#include <string>

#include "Assets/Scenes/GameScenes.h"
#include "Assets/Scripts/ScriptsGlobal/GlobalStaticVariables.h"
#include "Assets/Scripts/ScriptsGlobal/PrefsKeys.h"
#include "Driver/GameDriver.h"
#include "Engine/Storage/PlayerPrefs.h"

namespace qarvel {
namespace {

constexpr int kFrames = 3000;
constexpr int kWidth = 800, kHeight = 360;  // small frames draw fast; the layout is the phone's

struct Start {
    const char* name;
    const char* scene;
    StartOptions options;
    bool returningPlayer;  // a store from earlier runs: training done, some courses finished
};

const Start kStarts[] = {
    {"FirstStart", "", {}, false},
    {"SecondStart", "", {}, true},
    {"Course1", "MainScene", {1, false}, false},
    {"Course150", "MainScene", {150, false}, true},
    {"Endless", "MainScene", {0, true}, true},
    {"LevelManager", "LevelManager", {}, true},
    {"Pack1Completed", "Pack1Completed", {}, true},
    {"Pack2Completed", "Pack2Completed", {}, true},
    {"DemoScene", "DemoScene", {}, false},
    {"UIDemo", "UIDemo", {}, false},
};

void PrintTo(const Start& start, std::ostream* out) {
    *out << start.name;
}

// The order a course's character may only climb: locked, open, then one to three stars.
int Rank(char c) {
    const std::string order = "-0123";
    const auto at = order.find(c);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

class Soak : public testing::TestWithParam<std::tuple<Start, unsigned>> {};

TEST_P(Soak, RandomInputKeepsTheGameAndItsStoreSound) {
    const auto& [start, seed] = GetParam();
    qe::GameDriver game(kWidth, kHeight, seed, RegisterGameScenes);
    qe::PlayerPrefs& prefs = game.prefs();
    if (start.returningPlayer) {
        std::string progress(200, '-');
        std::fill(progress.begin(), progress.begin() + 160, '2');
        progress[160] = '0';
        prefs.SetString(PrefsKeys::LvlsPrefs, progress);
        prefs.SetString(PrefsKeys::LevelsTraining, "false");
        prefs.SetInt(PrefsKeys::HouseAdsFirstStart, 1);
        prefs.SetInt(PrefsKeys::StarsEndlessCounter, 40);
    }
    ApplyStartOptions(start.options);
    game.Load(*start.scene ? start.scene : FirstSceneName());

    const std::vector<std::string> names = game.engine.scenes.Names();
    const std::set<std::string> scenes(names.begin(), names.end());
    std::mt19937 random(seed * 7919u + 17u);
    const auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(random) < p; };
    const auto anywhere = [&] {
        return qe::Vector2{std::uniform_real_distribution<float>(0, kWidth)(random),
                           std::uniform_real_distribution<float>(0, kHeight)(random)};
    };

    bool pressed = false, focused = true;
    qe::Vector2 finger{};
    std::string lastProgress = prefs.GetString(PrefsKeys::LvlsPrefs, "");
    int lastCounter = prefs.GetInt(PrefsKeys::StarsEndlessCounter, 0);
    for (int frame = 0; frame < kFrames; ++frame) {
        if (!pressed && chance(0.03)) {
            finger = anywhere();
            game.PressScreen(finger);
            pressed = true;
        } else if (pressed && chance(0.25)) {
            // Mostly short pulls, now and then a jump across the screen or off it.
            finger = chance(0.1) ? qe::Vector2{finger.x * 3 - kWidth, -finger.y}
                                 : finger + qe::Vector2{std::normal_distribution<float>(0, 40)(random),
                                                        std::normal_distribution<float>(0, 40)(random)};
            game.MoveScreen(finger);
        }
        if (pressed && chance(0.06)) {
            game.ReleaseScreen(finger);
            pressed = false;
        }
        if (chance(0.004)) game.BackKey();
        if (chance(focused ? 0.002 : 0.05)) {
            focused = !focused;
            game.engine.SetFocus(focused);
        }
        game.RunFrames(1);
        if (frame % 500 == 499) game.backend.Capture();  // drawing is part of every scene too

        const std::string scene = game.engine.scenes.ActiveSceneName();
        ASSERT_TRUE(scenes.contains(scene)) << "frame " << frame << ": scene \"" << scene << "\"";
        const std::string progress = prefs.GetString(PrefsKeys::LvlsPrefs, "");
        if (progress != lastProgress) {
            ASSERT_EQ(progress.size(), 200u) << "frame " << frame;
            for (size_t i = 0; i < progress.size(); ++i) {
                ASSERT_GE(Rank(progress[i]), 0) << "frame " << frame << ", course " << i + 1;
                if (lastProgress.size() == progress.size()) {
                    ASSERT_GE(Rank(progress[i]), Rank(lastProgress[i]))
                        << "frame " << frame << ", course " << i + 1;
                }
            }
            lastProgress = progress;
        }
        const int counter = prefs.GetInt(PrefsKeys::StarsEndlessCounter, 0);
        ASSERT_TRUE(counter >= lastCounter ||
                    (lastCounter == GlobalStaticVariables::starsEndlessCounterMax && counter == 0))
            << "frame " << frame << ": endless count " << lastCounter << " -> " << counter;
        lastCounter = counter;
    }

    // What the run kept is what a restart reads.
    game.engine.SaveStore();
    const std::vector<qe::PlayerPrefs::Entry> kept = prefs.Entries();
    game.ReopenStore();
    const std::vector<qe::PlayerPrefs::Entry> read = game.prefs().Entries();
    ASSERT_EQ(read.size(), kept.size());
    for (size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(read[i].key, kept[i].key);
        EXPECT_EQ(read[i].valueText, kept[i].valueText) << kept[i].key;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScene, Soak,
                         testing::Combine(testing::ValuesIn(kStarts), testing::Values(1u, 2u, 3u)),
                         [](const auto& test) {
                             return std::string(std::get<0>(test.param).name) + "_Seed" +
                                    std::to_string(std::get<1>(test.param));
                         });

}  // namespace
}  // namespace qarvel
