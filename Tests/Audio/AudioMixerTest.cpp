/*
 * Checks the mixer through the samples it produces and the state it reports, with small synthetic
 * clips whose output can be worked out by hand. A test starts voices with Play, then moves time on
 * either by mixing frames, when the sound itself matters, or by Advance, when only the clock and
 * the voices' ends do. The id that Play returns is what later calls use to stop, change or query a
 * voice. Priorities run backwards: 0 is the most important. The last test mixes on a second thread
 * while the first one starts and stops voices.
 */
#include "Engine/Audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <thread>

#include "Tests/Audio/TestClips.h"

namespace qe {
namespace {

using test::ConstantClip;
using test::MixLeft;
using test::RampClip;
using test::SecondsClip;

constexpr int kRate = 48000;
// The length of a volume glide in output frames; the cast drops any fraction.
constexpr int kRampFrames = static_cast<int>(AudioMixer::kRampSeconds * kRate);

// Gives the sounding length of a voice only for clips without zero samples, which is why it is
// used with constant clips.
int CountNonZero(const std::vector<float>& s) {
    int n = 0;
    for (float v : s)
        n += v != 0.0f;
    return n;
}

// The sample before the buffer is passed in so that a jump between two Mix calls counts as well as
// one inside the buffer.
float MaxStep(const std::vector<float>& s, float before) {
    float worst = 0.0f;
    for (float v : s) {
        worst = std::max(worst, std::fabs(v - before));
        before = v;
    }
    return worst;
}

// 0.25 * 1 + 0.5 * 0.5 = 0.5, which is low enough for the limiter to leave it alone.
TEST(AudioMixer, SumsVoicesWithTheirVolumesOnBothChannels) {
    AudioMixer mixer(kRate);
    mixer.Play(ConstantClip(0.25f, 100), 1.0f, 1.0f, false, 128);
    mixer.Play(ConstantClip(0.5f, 100), 0.5f, 1.0f, false, 128);
    const std::vector<float> out = MixLeft(mixer, 100);
    for (float v : out)
        ASSERT_FLOAT_EQ(v, 0.5f);
    EXPECT_EQ(mixer.PlayingCount(), 0) << "both clips ran out with the last frame";
}

// A voice sounds for clipFrames * kRate / (clipRate * pitch) output frames: the last case gives
// 480 * 48000 / (96000 * 2) = 120.
TEST(AudioMixer, PitchAndClipRateSetHowLongAVoiceSounds) {
    struct Case {
        float pitch;
        int clipRate;
        int clipFrames;
        int soundingFrames;
    } cases[] = {
        {1.0f, kRate, 480, 480},     {2.0f, kRate, 480, 240}, {0.5f, kRate, 480, 960},
        {1.0f, kRate / 2, 480, 960}, {1.5f, kRate, 480, 320}, {2.0f, kRate * 2, 480, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << ", clip rate " << c.clipRate);
        AudioMixer mixer(kRate);
        const int voice = mixer.Play(ConstantClip(0.5f, c.clipFrames, c.clipRate), 1.0f, c.pitch, false, 128);
        // 2000 frames outlast the longest case, 960, so the count sees the whole voice and the
        // silence after it.
        const std::vector<float> out = MixLeft(mixer, 2000);
        EXPECT_EQ(CountNonZero(out), c.soundingFrames);
        EXPECT_FALSE(mixer.IsPlaying(voice));
    }
}

TEST(AudioMixer, ResamplesByLinearInterpolation) {
    struct Case {
        float pitch;
        int clipRate;
    } cases[] = {{0.5f, kRate}, {2.0f, kRate}, {1.0f, kRate / 4}, {0.75f, kRate / 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << ", clip rate " << c.clipRate);
        constexpr int kFrames = 1000;
        AudioMixer mixer(kRate);
        mixer.Play(RampClip(kFrames, c.clipRate), 1.0f, c.pitch, false, 128);
        const std::vector<float> out = MixLeft(mixer, 200);
        // Clip frames passed per output frame: a 12000 Hz clip at pitch 1 gives 0.25, so output
        // frame 2 falls halfway between clip frames 0 and 1 and must read 0.0005. Even at a step
        // of 2 the 200 frames stay inside the 1000-frame clip.
        const double step = static_cast<double>(c.clipRate) / kRate * c.pitch;
        for (int i = 0; i < 200; ++i)
            ASSERT_NEAR(out[static_cast<size_t>(i)], i * step / kFrames, 1e-5) << i;
    }
}

TEST(AudioMixer, ManyLoudVoicesStayWithinFullScale) {
    // The second argument is the size of the voice pool; 64 lets every voice of the loop below
    // sound at once.
    AudioMixer mixer(kRate, 64);
    std::vector<float> square(4800);
    for (size_t i = 0; i < square.size(); ++i)
        square[i] = (i / 50) % 2 ? 1.0f : -1.0f;
    // All voices start on the same -1 half of the square, so the first raw sum is -64. Their
    // pitches, 1.00 to 1.63, then drift apart and bring sums of many sizes and both signs.
    const auto clip = MakeClip("square", kRate, square);
    for (int v = 0; v < 64; ++v)
        mixer.Play(clip, 1.0f, 1.0f + 0.01f * v, true, 128);
    std::vector<float> stereo(4800 * 2);
    mixer.Mix(stereo.data(), 4800);
    float peak = 0.0f;
    for (float s : stereo) {
        ASSERT_TRUE(std::isfinite(s));
        ASSERT_LE(std::fabs(s), 1.0f);
        peak = std::max(peak, std::fabs(s));
    }
    EXPECT_GT(peak, 0.99f) << "a loud sum is limited, not muted";
}

TEST(AudioMixer, LimiterLeavesNormalLevelsAloneAndBendsLoudOnesSmoothly) {
    // low and high bound the signed output, so for -1.6 the low end is full scale. Sums up to 0.8
    // must pass unchanged, while 1.0 must already come out below 1 but not below 0.9.
    struct Case {
        float sum;
        float low, high;
    } cases[] = {
        {0.3f, 0.3f, 0.3f},  {-0.708f, -0.708f, -0.708f}, {0.8f, 0.8f, 0.8f},
        {1.0f, 0.9f, 0.99f}, {-1.6f, -1.0f, -0.99f},      {3.0f, 0.999f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sum);
        AudioMixer mixer(kRate);
        // Four equal voices make the sum without any one clip exceeding full scale.
        for (int v = 0; v < 4; ++v)
            mixer.Play(ConstantClip(c.sum / 4, 10), 1.0f, 1.0f, false, 128);
        // Only the first frame is read, so this also relies on a new voice starting at its full
        // volume without a fade-in.
        const float out = MixLeft(mixer, 1)[0];
        EXPECT_GE(out, c.low);
        EXPECT_LE(out, c.high);
    }
}

TEST(AudioMixer, MasterVolumeScalesTheOutput) {
    AudioMixer mixer(kRate);
    // Set before anything is mixed, so the very first frame must already have the new volume, with
    // no glide down from 1.
    mixer.SetMasterVolume(0.5f);
    EXPECT_FLOAT_EQ(mixer.MasterVolume(), 0.5f);
    mixer.Play(ConstantClip(0.5f, 100), 1.0f, 1.0f, false, 128);
    for (float v : MixLeft(mixer, 100))
        ASSERT_FLOAT_EQ(v, 0.25f);

    // Out-of-range values are clamped to 0..1, and after NaN the volume must read as a plain 0.
    mixer.SetMasterVolume(7.0f);
    EXPECT_FLOAT_EQ(mixer.MasterVolume(), 1.0f);
    mixer.SetMasterVolume(-1.0f);
    EXPECT_FLOAT_EQ(mixer.MasterVolume(), 0.0f);
    mixer.SetMasterVolume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(mixer.MasterVolume(), 0.0f);
}

// Changes made while a voice sounds glide instead of jumping, so none of them clicks.
TEST(AudioMixer, ChangesWhileSoundingNeverClick) {
    // stillPlaying is checked right after the change, before any mixing: a stopped voice reports
    // false at once although its fade is still to be heard. A volume of 0 does not end a voice.
    // The voice volume case settles at 0.5 * 0.2 = 0.1.
    struct Case {
        const char* what;
        void (*change)(AudioMixer&, int voice);
        float settlesAt;
        bool stillPlaying;
    } cases[] = {
        {"stop", [](AudioMixer& m, int v) { m.Stop(v); }, 0.0f, false},
        {"voice volume", [](AudioMixer& m, int v) { m.SetVoiceVolume(v, 0.2f); }, 0.1f, true},
        {"master volume", [](AudioMixer& m, int) { m.SetMasterVolume(0.0f); }, 0.0f, true},
        {"stop all", [](AudioMixer& m, int) { m.StopAll(); }, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AudioMixer mixer(kRate);
        // One second of clip, so the voice cannot run out during the test and any fall in level
        // comes from the change.
        const int voice = mixer.Play(ConstantClip(0.5f, kRate), 1.0f, 1.0f, false, 128);
        MixLeft(mixer, 100);
        c.change(mixer, voice);
        EXPECT_EQ(mixer.IsPlaying(voice), c.stillPlaying);
        // Twice the glide length, so the last sample is taken after the glide has settled.
        const std::vector<float> out = MixLeft(mixer, 2 * kRampFrames);
        // The steepest case goes from 0.5 to 0 in kRampFrames equal steps, each 0.5 / kRampFrames;
        // the small extra allows for rounding.
        EXPECT_LE(MaxStep(out, 0.5f), 0.5f / kRampFrames + 1e-4f);
        EXPECT_NEAR(out.back(), c.settlesAt, 1e-6);
        EXPECT_GT(out.front(), 0.45f) << "the change glides from where the voice was";
    }
}

TEST(AudioMixer, AStoppedVoiceFreesItsSlotAfterItsFade) {
    // With a single slot, the second Play can succeed only by taking the slot of the fading voice.
    AudioMixer mixer(kRate, 1);
    const int first = mixer.Play(ConstantClip(0.5f, kRate), 1.0f, 1.0f, false, 128);
    mixer.Stop(first);
    // A fading voice gives way at once to a new sound, whatever its priority.
    const int second = mixer.Play(ConstantClip(0.5f, kRate), 1.0f, 1.0f, false, AudioMixer::kLowestPriority);
    EXPECT_NE(second, AudioMixer::kNoVoice);
    EXPECT_TRUE(mixer.IsPlaying(second));
    // The old id must not answer for the new voice that now holds its slot.
    EXPECT_FALSE(mixer.IsPlaying(first));
}

TEST(AudioMixer, AFullPoolGivesWayOnlyToEqualOrHigherPriority) {
    AudioMixer mixer(kRate, 2);
    const auto clip = SecondsClip(1.0);
    const int older = mixer.Play(clip, 1.0f, 1.0f, false, 128);
    const int newer = mixer.Play(clip, 1.0f, 1.0f, false, 128);

    EXPECT_EQ(mixer.Play(clip, 1.0f, 1.0f, false, 200), AudioMixer::kNoVoice) << "less important: dropped";
    EXPECT_TRUE(mixer.IsPlaying(older));

    // Both voices have priority 128, so age decides and the older one goes. The pool then holds
    // 128 and 0.
    const int urgent = mixer.Play(clip, 1.0f, 1.0f, false, 0);
    ASSERT_NE(urgent, AudioMixer::kNoVoice);
    EXPECT_FALSE(mixer.IsPlaying(older)) << "the oldest of the least important voices gives way";
    EXPECT_TRUE(mixer.IsPlaying(newer));

    const int equal = mixer.Play(clip, 1.0f, 1.0f, false, 128);
    ASSERT_NE(equal, AudioMixer::kNoVoice);
    EXPECT_FALSE(mixer.IsPlaying(newer));
    EXPECT_TRUE(mixer.IsPlaying(urgent)) << "a more important voice is never taken";
    // The pool now holds 0 and 128; 129 is less important than both, so nothing gives way.
    EXPECT_EQ(mixer.Play(clip, 1.0f, 1.0f, false, 129), AudioMixer::kNoVoice);
}

TEST(AudioMixer, AdvanceEndsAVoiceExactlyWhenItsStretchedClipRunsOut) {
    // frames is clipSeconds / pitch / frameSeconds rounded up: 0.03 s at 60 frames per second is
    // 1.8 frames, so the voice ends in the second.
    struct Case {
        double clipSeconds;
        float pitch;
        double frameSeconds;
        int frames;  // frames after which the voice has ended
    } cases[] = {
        {0.5, 1.0f, 1.0 / 60, 30},
        {0.6, 1.5f, 1.0 / 60, 24},
        {1.0, 0.5f, 0.02, 100},
        {0.03, 1.0f, 1.0 / 60, 2},
        {0.45, 1.25f, 0.02, 18},
        {1.5, 1.0f, 1.0 / 30, 45},
        // Frame lengths whose sums fall a rounding error short of the clip's end.
        {6400.0 / kRate, 1.0f, 1.0 / 90, 12},
        {14000.0 / kRate, 1.25f, 1.0 / 90, 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.clipSeconds << " s at pitch " << c.pitch);
        AudioMixer mixer(kRate);
        const int voice = mixer.Play(SecondsClip(c.clipSeconds), 1.0f, c.pitch, false, 128);
        // Stops one step short of c.frames, so the two checks below pin the end to a single frame.
        for (int f = 1; f < c.frames; ++f)
            mixer.Advance(c.frameSeconds);
        EXPECT_TRUE(mixer.IsPlaying(voice)) << "one frame before the end";
        mixer.Advance(c.frameSeconds);
        EXPECT_FALSE(mixer.IsPlaying(voice));
        EXPECT_NEAR(mixer.Time(), c.frames * c.frameSeconds, 1e-9);
    }
}

TEST(AudioMixer, LoopingVoicesWrapUntilLoopingIsTurnedOff) {
    AudioMixer mixer(kRate);
    // At volume 0.5 ramp frame 99 reads 0.99 * 0.5 = 0.495, then output frame 100 is clip frame 0
    // again. Output frame 249 is clip frame 49, or 0.245.
    const int voice = mixer.Play(RampClip(100), 0.5f, 1.0f, true, 128);
    const std::vector<float> out = MixLeft(mixer, 250);
    EXPECT_FLOAT_EQ(out[99], 0.495f);
    EXPECT_FLOAT_EQ(out[100], 0.0f);
    EXPECT_FLOAT_EQ(out[249], 0.245f);
    mixer.Advance(10.0);
    EXPECT_TRUE(mixer.IsPlaying(voice));
    // Clearing the loop lets the current pass finish. 250 mixed frames left the voice at clip
    // frame 50, and 10 s is 4800 whole passes, so 50 frames remain and the 100 advanced below are
    // enough.
    mixer.SetVoiceLoop(voice, false);
    mixer.Advance(100.0 / kRate);
    EXPECT_FALSE(mixer.IsPlaying(voice));
}

TEST(AudioMixer, PlayedRecordsWhatStartedAndWhen) {
    AudioMixer mixer(kRate);
    mixer.Advance(0.25);
    mixer.Play(SecondsClip(0.1, kRate, "click"), 0.55f, 1.0f, false, 128);
    mixer.Advance(0.5);
    mixer.Play(SecondsClip(0.1, kRate, "collect"), 1.7f, 1.25f, false, 128);
    // Neither a null clip nor one with no frames starts a voice, so neither may leave a record.
    mixer.Play(nullptr, 1.0f, 1.0f, false, 128);
    mixer.Play(ConstantClip(0.5f, 0), 1.0f, 1.0f, false, 128);

    const auto& played = mixer.Played();
    ASSERT_EQ(played.size(), 2u) << "only voices that started are recorded";
    EXPECT_EQ(played[0].clip, "click");
    EXPECT_FLOAT_EQ(played[0].volume, 0.55f);
    EXPECT_FLOAT_EQ(played[0].pitch, 1.0f);
    EXPECT_DOUBLE_EQ(played[0].time, 0.25);
    EXPECT_EQ(played[1].clip, "collect");
    EXPECT_FLOAT_EQ(played[1].volume, 1.0f) << "recorded as clamped";
    EXPECT_FLOAT_EQ(played[1].pitch, 1.25f);
    EXPECT_DOUBLE_EQ(played[1].time, 0.75);

    mixer.ClearPlayed();
    EXPECT_TRUE(mixer.Played().empty());
}

// A long play starts a sound or two per shot: the history stays bounded, and a window keeps none.
TEST(AudioMixer, PlayHistoryIsBoundedAndCanBeSwitchedOff) {
    AudioMixer mixer(kRate);
    const auto clip = SecondsClip(0.01, kRate, "stroke");
    // Three times the bound forces old records out. Each 0.01 s clip ends within its 0.02 s step,
    // so voices do not pile up in the pool.
    for (size_t i = 0; i < AudioMixer::kMaxPlayRecords * 3; ++i) {
        mixer.Play(clip, 1.0f, 1.0f, false, 128);
        mixer.Advance(0.02);
    }
    EXPECT_LE(mixer.Played().size(), AudioMixer::kMaxPlayRecords);
    // The lower bound leaves room for dropping old records in blocks, but not for emptying the
    // history.
    EXPECT_GE(mixer.Played().size(), AudioMixer::kMaxPlayRecords / 2);
    EXPECT_LE(mixer.Played().capacity(), AudioMixer::kMaxPlayRecords * 2) << "no growth past the bound";
    // The clock moved 0.02 s once more after the last Play, so that record lies one step behind
    // Time().
    EXPECT_DOUBLE_EQ(mixer.Played().back().time, mixer.Time() - 0.02) << "the newest are kept";

    // Cleared first so that the last check speaks only of the play made after recording was
    // switched off.
    mixer.ClearPlayed();
    mixer.SetRecordPlays(false);
    EXPECT_NE(mixer.Play(clip, 1.0f, 1.0f, false, 128), AudioMixer::kNoVoice) << "it still plays";
    EXPECT_TRUE(mixer.Played().empty());
}

TEST(AudioMixer, OddInputsAreHarmless) {
    AudioMixer mixer(1);  // out of range: falls back to a usual rate
    EXPECT_EQ(mixer.SampleRate(), 48000);

    const int voice =
        mixer.Play(ConstantClip(0.5f, 100), std::numeric_limits<float>::quiet_NaN(), -3.0f, false, 9999);
    // A NaN volume, a negative pitch and a priority of 9999 still start a voice, so a caller gets
    // a usable id.
    ASSERT_NE(voice, AudioMixer::kNoVoice);
    for (float v : MixLeft(mixer, 50))
        EXPECT_EQ(v, 0.0f) << "NaN volume is silence";
    EXPECT_TRUE(mixer.IsPlaying(voice)) << "pitch below 0 holds the voice, as pitch 0 does";

    // Ids that name no voice are ignored by the setters and report as not playing.
    mixer.Stop(AudioMixer::kNoVoice);
    mixer.Stop(123456);
    mixer.SetVoiceVolume(123456, 1.0f);
    EXPECT_FALSE(mixer.IsPlaying(AudioMixer::kNoVoice));
    EXPECT_FALSE(mixer.IsPlaying(123456));

    const double before = mixer.Time();
    mixer.Mix(nullptr, 100);
    // Room for one stereo frame only; frame counts of 0 and below must write nothing.
    std::vector<float> buffer(2);
    mixer.Mix(buffer.data(), 0);
    mixer.Mix(buffer.data(), -5);
    mixer.Advance(-1.0);
    mixer.Advance(std::numeric_limits<double>::quiet_NaN());
    mixer.Advance(std::numeric_limits<double>::infinity());
    // Compared exactly, because calls that are ignored must not move the clock at all.
    EXPECT_EQ(mixer.Time(), before);
    EXPECT_TRUE(mixer.IsPlaying(voice));
}

// The device thread mixes while the game thread starts and stops voices whose clips it then drops.
TEST(AudioMixer, MixingOnAnotherThreadWhileTheGamePlays) {
    AudioMixer mixer(kRate, 8);
    std::atomic<bool> done{false};
    // ASSERT in this lambda only returns from it on failure, so the thread still ends and the join
    // below works.
    std::thread device([&] {
        std::vector<float> buffer(256 * AudioMixer::kChannels);
        while (!done.load()) {
            mixer.Mix(buffer.data(), 256);
            for (float s : buffer)
                ASSERT_LE(std::fabs(s), 1.0f);
        }
    });
    // The clip is a temporary, so after Play only the mixer can keep it alive while the other
    // thread reads it. Lengths, pitches, loops and priorities vary so that voices end, wrap and
    // displace each other in the pool of 8. Stop may get kNoVoice here, which it accepts.
    for (int i = 0; i < 3000; ++i) {
        const int voice =
            mixer.Play(ConstantClip(0.9f, 64 + i % 300), 1.0f, 1.0f + (i % 5) * 0.3f, i % 7 == 0, i % 256);
        if (i % 3 == 0) mixer.Stop(voice);
        if (i % 11 == 0) mixer.SetMasterVolume((i % 10) / 10.0f);
        mixer.Advance(0.001);
    }
    done = true;
    device.join();
    // Some of the voices loop and would not end by themselves, so they are stopped before the pool
    // is expected to be empty.
    mixer.StopAll();
    mixer.Advance(0.01);
    EXPECT_EQ(mixer.PlayingCount(), 0);
}

}  // namespace
}  // namespace qe
