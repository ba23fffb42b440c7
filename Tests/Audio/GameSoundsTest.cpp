#include "Assets/Sounds/GameSounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Audio/Synth.h"

namespace qarvel {
namespace {

struct Design {
    const char* name;
    double minSeconds, maxSeconds;
    double lowHz, highHz;  // where the loud part's zero-crossing pitch lies: a thud is low, a chime high
};

const Design kDesigns[] = {
    {"click", 0.025, 0.040, 1000, 4000},     {"collect", 0.35, 0.9, 1100, 4000},
    {"clap", 1.3, 1.7, 600, 4500},           {"whistle", 1.0, 1.25, 2400, 3600},
    {"ballStroke", 0.06, 0.2, 500, 2500},    {"ballHit", 0.12, 0.35, 40, 250},
    {"firstStrokePos", 0.3, 0.7, 300, 2500},
};

const int kRates[] = {22050, 44100, 48000};

// Average frequency implied by zero crossings over the samples at least 20 dB below the peak.
double LoudPitch(const std::vector<float>& s, int rate) {
    const float floor = qe::synth::Peak(s) * 0.1f;
    size_t first = 0, last = s.size();
    while (first < s.size() && std::fabs(s[first]) < floor)
        ++first;
    while (last > first && std::fabs(s[last - 1]) < floor)
        --last;
    int crossings = 0;
    for (size_t i = first + 1; i < last; ++i)
        crossings += (s[i - 1] < 0) != (s[i] < 0);
    return crossings / 2.0 / (static_cast<double>(last - first) / rate);
}

TEST(GameSounds, EverySoundIsFinishedForPlay) {
    for (int rate : kRates) {
        for (const Design& d : kDesigns) {
            SCOPED_TRACE(testing::Message() << d.name << " at " << rate);
            const ClipPtr clip = MakeGameSound(d.name, rate);
            ASSERT_TRUE(clip);
            const std::vector<float>& s = clip->samples;
            EXPECT_EQ(clip->name, d.name);
            EXPECT_EQ(clip->sampleRate, rate);
            EXPECT_GE(clip->Length(), d.minSeconds);
            EXPECT_LE(clip->Length(), d.maxSeconds);

            // Under full scale with room to spare, so mixing two never clips at once.
            EXPECT_LT(qe::synth::GainToDb(qe::synth::Peak(s)), -0.9f);
            EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](float v) { return std::isfinite(v); }));

            // No click at either end: the first quarter millisecond rises from silence, the last
            // millisecond falls to it.
            const auto ms = static_cast<std::ptrdiff_t>(rate / 1000);
            EXPECT_EQ(s.front(), 0.0f);
            EXPECT_EQ(s.back(), 0.0f);
            EXPECT_LT(qe::synth::Peak({s.begin(), s.begin() + ms / 4}), 0.1f);
            EXPECT_LT(qe::synth::Peak({s.end() - ms, s.end()}), 0.02f);
            EXPECT_LT(qe::synth::LargestEdgeStep(s, rate, 0.0005), 0.05f);

            // No offset that would thump when the sound starts or stops mid-mix.
            double sum = 0;
            for (float v : s)
                sum += v;
            EXPECT_LT(std::fabs(sum / static_cast<double>(s.size())), 0.01);

            // The sound fills its length rather than trailing dead air.
            const float audible = 0.01f * qe::synth::Peak(s);
            size_t lastAudible = s.size();
            while (lastAudible > 0 && std::fabs(s[lastAudible - 1]) < audible)
                --lastAudible;
            EXPECT_GT(lastAudible, s.size() / 2);

            const double pitch = LoudPitch(s, rate);
            EXPECT_GE(pitch, d.lowHz);
            EXPECT_LE(pitch, d.highHz);
        }
    }
}

// How loud each sound is heard: its loudness (RMS of its loudest 400 ms) at the volume the game plays
// it at. Sounds heard side by side sit within 2 dB of -19 dBFS; the interface click is meant quieter,
// under the chime and the cheer it accompanies.
struct Band {
    const char* name;
    double playVolume;  // the sound manager's fixed volumes; the ball's player plays at full volume
    double lowDb, highDb;
};
const Band kBands[] = {
    {"click", 0.55, -25, -21},         {"collect", 0.7, -21, -17},    {"clap", 0.9, -21, -17},
    {"whistle", 0.9, -21, -17},        {"ballStroke", 1.0, -21, -17}, {"ballHit", 1.0, -21, -17},
    {"firstStrokePos", 1.0, -21, -17},
};

TEST(GameSounds, EachSoundIsHeardWithinItsLoudnessBand) {
    for (int rate : kRates) {
        for (const Band& b : kBands) {
            SCOPED_TRACE(testing::Message() << b.name << " at " << rate);
            const ClipPtr clip = MakeGameSound(b.name, rate);
            ASSERT_TRUE(clip);
            const double heard = qe::synth::GainToDb(qe::synth::LoudestWindowRms(clip->samples, rate, 0.4)) +
                                 20.0 * std::log10(b.playVolume);
            EXPECT_GE(heard, b.lowDb);
            EXPECT_LE(heard, b.highDb);
        }
    }
    // The table the sounds are set by agrees with the volumes the game plays them at.
    ASSERT_EQ(GameSoundLevels().size(), std::size(kBands));
    for (size_t i = 0; i < std::size(kBands); ++i) {
        EXPECT_STREQ(GameSoundLevels()[i].name, kBands[i].name);
        EXPECT_FLOAT_EQ(GameSoundLevels()[i].playVolume, static_cast<float>(kBands[i].playVolume));
    }
}

TEST(GameSounds, TheListNamesEverySoundAndTheyAreTheSameEveryRun) {
    const auto clips = MakeGameSounds(48000);
    ASSERT_EQ(clips.size(), GameSoundNames().size());
    ASSERT_EQ(clips.size(), std::size(kDesigns));
    for (size_t i = 0; i < clips.size(); ++i) {
        ASSERT_TRUE(clips[i]);
        EXPECT_EQ(clips[i]->name, GameSoundNames()[i]);
        EXPECT_EQ(clips[i]->samples, MakeGameSound(GameSoundNames()[i], 48000)->samples);
    }
    for (const char* name : {"click", "collect", "clap", "whistle"}) {
        EXPECT_NE(std::find(GameSoundNames().begin(), GameSoundNames().end(), name), GameSoundNames().end());
    }
}

TEST(GameSounds, UnknownNamesAndUnusableRatesGiveNothing) {
    EXPECT_EQ(MakeGameSound("boing", 48000), nullptr);
    EXPECT_EQ(MakeGameSound("", 48000), nullptr);
    EXPECT_EQ(MakeGameSound("Click", 48000), nullptr);
    for (int rate : {0, -48000, 7999, 192001}) {
        SCOPED_TRACE(rate);
        EXPECT_EQ(MakeGameSound("click", rate), nullptr);
        EXPECT_TRUE(MakeGameSounds(rate).empty());
    }
    EXPECT_NE(MakeGameSound("click", kMinSoundRate), nullptr);
    EXPECT_NE(MakeGameSound("clap", kMaxSoundRate), nullptr);
}

TEST(GameSounds, TheSharedSoundIsMadeOncePerRateAndIsTheSameAsAFreshOne) {
    for (int rate : {22050, 48000}) {
        SCOPED_TRACE(rate);
        for (const std::string& name : GameSoundNames()) {
            SCOPED_TRACE(name);
            const ClipPtr shared = GameSound(name, rate);
            ASSERT_TRUE(shared);
            EXPECT_EQ(GameSound(name, rate), shared);  // the very same clip, not made again
            EXPECT_EQ(shared->sampleRate, rate);
            EXPECT_EQ(shared->samples, MakeGameSound(name, rate)->samples);
        }
    }
    EXPECT_NE(GameSound("clap", 22050), GameSound("clap", 48000));
    EXPECT_EQ(GameSound("boing", 48000), nullptr);
    EXPECT_EQ(GameSound("click", 7999), nullptr);
}

TEST(GameSounds, TwoThreadsAskingAtOnceShareEveryClip) {
    // As the window's start does: one thread makes every sound while the scene asks for them in
    // another order. Each is made once; both get the same clips.
    constexpr int kRate = 32000;  // a rate no other test shares
    std::vector<ClipPtr> made, asked;
    std::thread maker([&] {
        for (const std::string& name : GameSoundNames())
            made.push_back(GameSound(name, kRate));
    });
    for (auto name = GameSoundNames().rbegin(); name != GameSoundNames().rend(); ++name)
        asked.insert(asked.begin(), GameSound(*name, kRate));
    maker.join();
    ASSERT_EQ(made.size(), GameSoundNames().size());
    ASSERT_EQ(asked.size(), made.size());
    for (size_t i = 0; i < made.size(); ++i) {
        SCOPED_TRACE(GameSoundNames()[i]);
        ASSERT_TRUE(made[i]);
        EXPECT_EQ(made[i], asked[i]);
        EXPECT_EQ(made[i]->samples, MakeGameSound(GameSoundNames()[i], kRate)->samples);
    }
}

}  // namespace
}  // namespace qarvel
