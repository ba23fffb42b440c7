// The sound manager: stored volume, overlap limit, channel pool, count-down in game time, the single
// instance across scene loads, and that every scene of the game carries it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "Assets/Scenes/GameScenes.h"
#include "Assets/Scenes/SoundManagerObject.h"
#include "Assets/Scripts/ScriptsGlobal/GlobalStaticVariables.h"
#include "Assets/Scripts/ScriptsGlobal/PrefsKeys.h"
#include "Assets/Scripts/ScriptsGlobal/SoundManager.h"
#include "Assets/Sounds/GameSounds.h"
#include "Driver/GameDriver.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/Scene.h"

namespace qarvel {
namespace {

using Configure = std::function<void(SoundManager&)>;

// Asks for a sound as soon as it wakes, before any component has started.
class EarlyCaller : public qe::Component {
public:
    void Awake() override {
        if (SoundManager::instance) {
            SoundManager::instance->Play("click");
        }
    }
};

struct SoundManagerTest : ::testing::Test {
    // A scene holding the manager with the game's values, changed by `configure` before it wakes.
    void Register(const std::string& name, const Configure& configure = nullptr) {
        game.engine.scenes.Register(name, [configure](qe::Scene& scene) {
            qe::SceneObject* object = AddSoundManager(scene);
            if (configure) {
                configure(*object->GetComponent<SoundManager>());
            }
        });
    }

    // Loads a scene and lets the manager start.
    SoundManager& Start(const Configure& configure = nullptr) {
        Register("Sound", configure);
        game.Load("Sound");
        Run(1);
        EXPECT_NE(SoundManager::instance, nullptr);
        return *SoundManager::instance;
    }

    // Frames of the headless game; the mixer follows the same clock, so sounds run out as they would
    // on a device.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            game.RunFrames(1);
            const double lag = game.engine.time.realtimeSinceStartup - mixer().Time();
            if (lag > 0) {
                mixer().Advance(lag);
            }
        }
    }
    void RunSeconds(double seconds) { Run(static_cast<int>(std::ceil(seconds * 60.0))); }

    qe::AudioMixer& mixer() { return game.engine.audio(); }
    int PlayedCount(const std::string& clip) {
        int n = 0;
        for (const auto& r : mixer().Played()) {
            n += r.clip == clip ? 1 : 0;
        }
        return n;
    }
    float Length(const std::string& name) { return MakeGameSound(name, mixer().SampleRate())->Length(); }

    qe::GameDriver game{320, 240};
};

TEST_F(SoundManagerTest, CreationBuildsTheNameMapAndAQuietTwoDimensionalChannelPool) {
    SoundManager& sm = Start();
    EXPECT_EQ(sm.soundNames, (std::vector<std::string>{"click", "collect", "clap", "whistle"}));
    for (const std::string& name : sm.soundNames) {
        ASSERT_TRUE(sm.soundMap.count(name)) << name;
        EXPECT_EQ(sm.soundMap[name]->name, name);
        EXPECT_EQ(sm.currentlyPlayingCount[name], 0);
    }
    ASSERT_EQ(static_cast<int>(sm.channels.size()), SoundManagerSettings::numberOfChannels);
    for (int c = 0; c < SoundManagerSettings::numberOfChannels; ++c) {
        qe::AudioSource* ch = sm.channels[static_cast<size_t>(c)];
        EXPECT_EQ(ch->gameObject->name, "Channel" + std::to_string(c));
        EXPECT_EQ(ch->gameObject->Parent(), sm.gameObject);
        EXPECT_EQ(ch->rolloffMode, qe::AudioPlayer::Rolloff::Linear);
        EXPECT_EQ(ch->spatialBlend, 0.0f);
        EXPECT_EQ(ch->dopplerLevel, 0.0f);
        EXPECT_FALSE(ch->playOnAwake);
        EXPECT_FALSE(ch->loop);
        EXPECT_FALSE(ch->isPlaying());
    }
    EXPECT_TRUE(mixer().Played().empty());
}

TEST_F(SoundManagerTest, ClipNamesGivenByTheSceneAndRepeatedNames) {
    // Names from the scene instead of the clips; a name that repeats keeps its first clip, and a clip
    // without a name cannot be asked for.
    SoundManager& sm = Start([](SoundManager& m) {
        m.useFilenameAsSoundName = false;
        m.soundNames = {"tap", "star", "tap"};
    });
    EXPECT_EQ(sm.soundMap.size(), 2u);
    EXPECT_EQ(sm.soundMap["tap"]->name, "click");
    EXPECT_EQ(sm.soundMap["star"]->name, "collect");
    EXPECT_EQ(sm.currentlyPlayingCount.size(), 2u);
    sm.Play("click");
    sm.Play("whistle");
    EXPECT_TRUE(mixer().Played().empty());
    sm.Play("tap");
    EXPECT_EQ(PlayedCount("click"), 1);
}

struct StoredVolumeCase {
    const char* label;
    bool stored;
    float value;
    float volume;  // the manager's volume and the master volume after start
    bool soundOn;
};

TEST_F(SoundManagerTest, StartTakesTheStoredVolume) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const StoredVolumeCase cases[] = {
        {"absent", false, 0, 0.7f, true},
        {"zero", true, 0.0f, 0.0f, false},
        {"negative zero", true, -0.0f, 0.0f, false},
        {"one slider step", true, 0.1f, 0.1f, true},
        {"full", true, 1.0f, 1.0f, true},
        {"tiny but audible", true, 1e-6f, 1e-6f, true},
        {"above range", true, 5.0f, 1.0f, true},
        {"below range", true, -0.5f, 0.0f, false},
        {"not a number", true, nan, 0.7f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        qe::GameDriver fresh{320, 240};
        if (c.stored) {
            fresh.prefs().SetFloat(PrefsKeys::SoundVolume, c.value);
        }
        fresh.engine.scenes.Register("Sound", [](qe::Scene& s) { AddSoundManager(s); });
        fresh.Load("Sound");
        fresh.RunFrames(1);
        ASSERT_NE(SoundManager::instance, nullptr);
        EXPECT_FLOAT_EQ(SoundManager::instance->volume, c.volume);
        EXPECT_EQ(SoundManager::instance->soundOn, c.soundOn);
        EXPECT_FLOAT_EQ(fresh.engine.audio().MasterVolume(), c.volume);
        // The manager only reads the key.
        EXPECT_EQ(fresh.prefs().HasKey(PrefsKeys::SoundVolume), c.stored);
    }
}

TEST_F(SoundManagerTest, AWakingCallerHearsTheStoredVolumeAlready) {
    for (float stored : {0.0f, 0.2f}) {
        SCOPED_TRACE(stored);
        qe::GameDriver fresh{320, 240};
        fresh.prefs().SetFloat(PrefsKeys::SoundVolume, stored);
        fresh.engine.scenes.Register("Sound", [](qe::Scene& s) {
            AddSoundManager(s);
            s.CreateObject("Early")->AddComponent<EarlyCaller>();
        });
        fresh.Load("Sound");
        const auto& played = fresh.engine.audio().Played();
        ASSERT_EQ(played.size(), stored > 0 ? 1u : 0u);
        if (!played.empty()) {
            EXPECT_FLOAT_EQ(played[0].volume, stored * stored);
            EXPECT_FLOAT_EQ(fresh.engine.audio().MasterVolume(), stored);
        }
        fresh.RunFrames(1);  // the start that follows changes nothing
        EXPECT_FLOAT_EQ(SoundManager::instance->volume, stored);
    }
}

TEST_F(SoundManagerTest, StoredZeroSilencesEveryPlayUntilTheVolumeIsRaised) {
    game.prefs().SetFloat(PrefsKeys::SoundVolume, 0.0f);
    SoundManager& sm = Start();
    ASSERT_FALSE(sm.soundOn);
    for (const std::string& name : sm.soundNames) {
        sm.Play(name);
        sm.Play(name, 0.9f);
        sm.Play(name, 0.7f, 1.25f);
    }
    Run(5);
    EXPECT_TRUE(mixer().Played().empty());
    for (const auto& [name, count] : sm.currentlyPlayingCount) {
        EXPECT_EQ(count, 0) << name;
    }

    // What the settings slider does when it moves up.
    sm.volume = 0.4f;
    mixer().SetMasterVolume(0.4f);
    sm.soundOn = true;
    sm.Play("click");
    ASSERT_EQ(mixer().Played().size(), 1u);
    EXPECT_FLOAT_EQ(mixer().Played()[0].volume, 0.4f * 0.4f);
}

struct PlayRecordCase {
    const char* label;
    std::function<void(SoundManager&)> play;
    const char* clip;
    float volume;  // as the voice starts: the play volume scales the channel's volume again
    float pitch;
};

TEST_F(SoundManagerTest, VolumeAndPitchReachTheMixer) {
    game.prefs().SetFloat(PrefsKeys::SoundVolume, 0.5f);
    SoundManager& sm = Start();
    const PlayRecordCase cases[] = {
        {"button click", [](SoundManager& m) { m.Play("click", 0.55f, 1.0f); }, "click", 0.3025f, 1.0f},
        {"third star", [](SoundManager& m) { m.Play("collect", 0.7f, 1.25f); }, "collect", 0.49f, 1.25f},
        {"two-argument form", [](SoundManager& m) { m.Play("clap", 0.9f); }, "clap", 0.81f, 1.0f},
        {"manager's volume", [](SoundManager& m) { m.Play("whistle"); }, "whistle", 0.25f, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        mixer().ClearPlayed();
        c.play(sm);
        ASSERT_EQ(mixer().Played().size(), 1u);
        EXPECT_EQ(mixer().Played()[0].clip, c.clip);
        EXPECT_NEAR(mixer().Played()[0].volume, c.volume, 1e-6);
        EXPECT_FLOAT_EQ(mixer().Played()[0].pitch, c.pitch);
    }
    mixer().ClearPlayed();
    const int clicks = sm.currentlyPlayingCount["click"];
    for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        sm.Play("click", 0.5f, bad);
    }
    sm.Play("no such sound");
    EXPECT_TRUE(mixer().Played().empty());
    EXPECT_EQ(sm.currentlyPlayingCount["click"], clicks);
}

TEST_F(SoundManagerTest, OverlapLimitOfOneLetsTwoCopiesPlay) {
    SoundManager& sm = Start([](SoundManager& m) { m.maxSimlutSfxOfOneType = 1; });
    sm.Play("click");
    sm.Play("click");
    sm.Play("click");
    EXPECT_EQ(PlayedCount("click"), 2);
    EXPECT_EQ(sm.currentlyPlayingCount["click"], 2);
    // The limit is per sound: another sound still plays.
    sm.Play("collect");
    EXPECT_EQ(PlayedCount("collect"), 1);

    RunSeconds(Length("click") + 0.05);
    EXPECT_EQ(sm.currentlyPlayingCount["click"], 0);
    EXPECT_EQ(sm.currentlyPlayingCount["collect"], 1);
    sm.Play("click");
    EXPECT_EQ(PlayedCount("click"), 3);
}

TEST_F(SoundManagerTest, AllChannelsBusyDropsTheSoundUntilOneFrees) {
    SoundManager& sm = Start([](SoundManager& m) {
        m.numberOfChannels = 3;
        m.maxSimlutSfxOfOneType = 10;
    });
    sm.Play("clap");     // channel 0, 1.5 s
    sm.Play("whistle");  // channel 1, 0.8 s
    sm.Play("clap");     // channel 2
    EXPECT_EQ(sm.channelIndex, 0);
    sm.Play("collect");
    EXPECT_EQ(PlayedCount("collect"), 0);
    EXPECT_EQ(sm.currentlyPlayingCount["collect"], 0);
    EXPECT_EQ(sm.channelIndex, 0);  // a full lap comes back where it began

    RunSeconds(Length("whistle") + 0.05);
    ASSERT_FALSE(sm.channels[1]->isPlaying());
    ASSERT_TRUE(sm.channels[0]->isPlaying());
    sm.Play("collect");
    EXPECT_EQ(PlayedCount("collect"), 1);
    EXPECT_TRUE(sm.channels[1]->isPlaying());
    EXPECT_EQ(sm.channelIndex, 2);  // the next play tries the following channel first
}

TEST_F(SoundManagerTest, ChannelsAreUsedRoundRobin) {
    SoundManager& sm = Start([](SoundManager& m) {
        m.numberOfChannels = 3;
        m.maxSimlutSfxOfOneType = 10;
    });
    // Each play goes to the channel after the last one, even when an earlier one is free again.
    const int expected[] = {0, 1, 2, 0, 1};
    for (int want : expected) {
        sm.Play("click");
        EXPECT_TRUE(sm.channels[static_cast<size_t>(want)]->isPlaying()) << want;
        RunSeconds(Length("click") + 0.05);
        for (auto* ch : sm.channels) {
            EXPECT_FALSE(ch->isPlaying());
        }
    }
    EXPECT_EQ(PlayedCount("click"), 5);
}

TEST_F(SoundManagerTest, CountDownFollowsGameTime) {
    SoundManager& sm = Start();
    const double collect = Length("collect");

    // Paused: nothing would ever wake a game-time wait, so the play counts down at once.
    game.engine.time.timeScale = 0;
    sm.Play("collect");
    EXPECT_EQ(PlayedCount("collect"), 1);
    EXPECT_EQ(sm.currentlyPlayingCount["collect"], 0);
    game.engine.time.timeScale = 1;

    // Played, then paused: the count holds through the pause and runs out in game time afterwards.
    sm.Play("collect");
    EXPECT_EQ(sm.currentlyPlayingCount["collect"], 1);
    Run(6);
    game.engine.time.timeScale = 0;
    RunSeconds(3 * collect);
    EXPECT_EQ(sm.currentlyPlayingCount["collect"], 1);
    game.engine.time.timeScale = 1;
    RunSeconds(collect - 0.2);
    EXPECT_EQ(sm.currentlyPlayingCount["collect"], 1);
    RunSeconds(0.3);
    EXPECT_EQ(sm.currentlyPlayingCount["collect"], 0);
}

TEST_F(SoundManagerTest, SecondManagerDestroysItselfAndTheFirstKeepsPlaying) {
    Register("First");
    Register("Second");
    game.Load("First");
    Run(1);
    SoundManager* first = SoundManager::instance;
    ASSERT_NE(first, nullptr);
    first->Play("clap");
    first->volume = 0.3f;  // as the settings panel leaves it

    game.engine.scenes.LoadScene("Second");
    Run(2);
    EXPECT_EQ(game.engine.scenes.ActiveSceneName(), "Second");
    EXPECT_EQ(SoundManager::instance, first);
    int managers = 0, channelZeros = 0;
    for (qe::SceneObject* o : game.engine.scenes.AllObjects()) {
        managers += o->GetComponent<SoundManager>() ? 1 : 0;
        channelZeros += o->name == "Channel0" ? 1 : 0;
    }
    EXPECT_EQ(managers, 1);
    EXPECT_EQ(channelZeros, 1);
    EXPECT_TRUE(first->channels[0]->isPlaying());
    EXPECT_FLOAT_EQ(first->volume, 0.3f);  // started once, not again with the new scene
    first->Play("click");
    EXPECT_EQ(PlayedCount("click"), 1);

    // Going away clears the instance, so a new run can make its own.
    game.engine.scenes.DestroyAll();
    EXPECT_EQ(SoundManager::instance, nullptr);
}

TEST_F(SoundManagerTest, OnlyTheManagerThatKeepsTheInstanceTakesItsClipsAsItWakes) {
    // The scene's clips may still be in the making while it is built: they are taken at waking, once,
    // and a later scene's copy never asks for them.
    int firstTaken = 0, secondTaken = 0;
    auto counted = [](int& taken) {
        return [&taken](SoundManager& m) {
            m.takeSounds = [&taken, given = m.takeSounds] {
                ++taken;
                return given();
            };
        };
    };
    Register("First", counted(firstTaken));
    Register("Second", counted(secondTaken));
    game.Load("First");
    EXPECT_EQ(firstTaken, 1);
    ASSERT_NE(SoundManager::instance, nullptr);
    EXPECT_EQ(SoundManager::instance->soundMap.size(), std::size(SoundManagerSettings::soundClips));
    game.engine.scenes.LoadScene("Second");
    Run(2);
    EXPECT_EQ(game.engine.scenes.ActiveSceneName(), "Second");
    EXPECT_EQ(firstTaken, 1);
    EXPECT_EQ(secondTaken, 0);
}

TEST_F(SoundManagerTest, InactiveManagerStaysSilentAndForgetsItsCounts) {
    SoundManager& sm = Start();
    sm.Play("clap");
    ASSERT_EQ(sm.currentlyPlayingCount["clap"], 1);
    sm.gameObject->SetActive(false);
    EXPECT_EQ(sm.currentlyPlayingCount["clap"], 0);
    sm.Play("click");
    EXPECT_EQ(PlayedCount("click"), 0);
    sm.gameObject->SetActive(true);
    for (int i = 0; i < 3; ++i) {
        sm.Play("clap");
    }
    EXPECT_EQ(PlayedCount("clap"), 1 + 3);
}

TEST_F(SoundManagerTest, EveryGameSceneCarriesTheManager) {
    qe::Engine probe;
    RegisterGameScenes(probe);
    std::vector<std::string> names = probe.scenes.Names();
    ASSERT_FALSE(names.empty());
    EXPECT_NE(std::find(names.begin(), names.end(), FirstSceneName()), names.end());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        qe::GameDriver fresh{1600, 720, 1, RegisterGameScenes};
        fresh.Load(name);
        fresh.RunFrames(2);
        ASSERT_NE(SoundManager::instance, nullptr);
        EXPECT_EQ(SoundManager::instance->soundMap.size(), std::size(SoundManagerSettings::soundClips));
    }
}

}  // namespace
}  // namespace qarvel
