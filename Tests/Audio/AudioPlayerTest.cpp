/*
 * Checks the player as a thin layer over a shared mixer: its fields hold the settings, and Play
 * and PlayOneShot turn them into mixer voices. There is one main voice, which Play restarts, and
 * any number of one-shots beside it. Changing a field does not by itself reach a voice that
 * already sounds; Sync carries it over. The tests move time through the mixer, by Advance or by
 * mixing, and then ask the player or the mixer what is left.
 */
#include "Engine/Audio/AudioPlayer.h"

#include <gtest/gtest.h>

#include "Tests/Audio/TestClips.h"

namespace qe {
namespace {

using test::ConstantClip;
using test::MixLeft;
using test::SecondsClip;

constexpr int kRate = 48000;
constexpr double kFrame = 1.0 / 60;

// Frames of kFrame until the player falls silent; -1 if it still plays after `limit`.
int FramesUntilSilent(AudioMixer& mixer, const AudioPlayer& player, int limit = 1000) {
    // The player is asked before each step, so the result is the number of steps taken: 0 means it
    // was silent from the start, and 30 frames are 0.5 s.
    for (int f = 0; f < limit; ++f) {
        if (!player.IsPlaying()) return f;
        mixer.Advance(kFrame);
    }
    return -1;
}

TEST(AudioPlayer, PlaysItsClipForLengthOverPitch) {
    struct Case {
        float pitch;
        int frames;
    } cases[] = {{1.0f, 30}, {2.0f, 15}, {0.5f, 60}, {1.25f, 24}};
    // For example 0.5 s at pitch 1.25 lasts 0.4 s, which is 24 frames.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pitch);
        AudioMixer mixer(kRate);
        AudioPlayer player(mixer);
        player.clip = SecondsClip(0.5);
        player.pitch = c.pitch;
        // Setting the clip alone starts nothing.
        EXPECT_FALSE(player.IsPlaying());
        player.Play();
        EXPECT_EQ(FramesUntilSilent(mixer, player), c.frames);
    }
}

TEST(AudioPlayer, PlayRestartsTheMainVoiceInsteadOfStackingIt) {
    AudioMixer mixer(kRate);
    AudioPlayer player(mixer);
    player.clip = SecondsClip(0.5);
    player.Play();
    // 20 of the clip's 30 frames pass, so a Play that let the old voice run on would leave only 10
    // frames below, and one that stacked a second voice would count 2.
    for (int f = 0; f < 20; ++f)
        mixer.Advance(kFrame);
    player.Play();
    EXPECT_EQ(mixer.PlayingCount(), 1);
    EXPECT_EQ(FramesUntilSilent(mixer, player), 30) << "restarted from the beginning";
}

TEST(AudioPlayer, OneShotsOverlapTheMainClipAndEachOther) {
    AudioMixer mixer(kRate);
    AudioPlayer player(mixer);
    player.clip = ConstantClip(0.25f, kRate);
    player.Play();
    const auto shot = ConstantClip(0.125f, 200, kRate, "shot");
    player.PlayOneShot(shot);
    player.PlayOneShot(shot, 0.5f);
    EXPECT_EQ(mixer.PlayingCount(), 3);

    // 300 frames go past the end of the 200-frame shots, so index 250 holds the main clip alone.
    const std::vector<float> out = MixLeft(mixer, 300);
    EXPECT_FLOAT_EQ(out[0], 0.25f + 0.125f + 0.0625f);
    EXPECT_FLOAT_EQ(out[250], 0.25f) << "the one-shots ended, the main clip goes on";

    // With the main voice stopped (Play without a clip), a one-shot alone keeps the player playing.
    player.PlayOneShot(shot);
    player.clip = nullptr;
    player.Play();
    EXPECT_TRUE(player.IsPlaying());
    // Exactly the length of the shot, so both the shot and the fade of the stopped main voice must
    // be over by then.
    MixLeft(mixer, 200);
    EXPECT_FALSE(player.IsPlaying());
}

TEST(AudioPlayer, VolumeAndPitchChangesReachSoundingVoices) {
    AudioMixer mixer(kRate);
    AudioPlayer player(mixer);
    player.clip = ConstantClip(0.5f, kRate);
    player.Play();
    player.PlayOneShot(ConstantClip(0.5f, kRate, kRate, "shot"), 0.5f);
    MixLeft(mixer, 10);

    player.volume = 0.5f;
    player.pitch = 2.0f;
    // Without this call the voices would keep the volume and pitch they were started with.
    player.Sync();
    const std::vector<float> out = MixLeft(mixer, 1000);
    // 0.25 from the main clip plus 0.125 from the one-shot: the new volume multiplies the scale of
    // 0.5 given at the start and does not replace it.
    EXPECT_FLOAT_EQ(out.back(), 0.5f * 0.5f + 0.5f * 0.5f * 0.5f) << "one-shot keeps its scale";

    // Pitch 2 from frame 10 on: the 48000-frame clips end after 10 + (48000 - 10) / 2 frames in all.
    mixer.Advance((kRate - 10 - 2 * 1000) / 2.0 / kRate - 1e-4);
    EXPECT_TRUE(player.IsPlaying());
    // 48000 - 10 - 2000 = 45990 clip frames were left after mixing, or 22995 output frames at
    // pitch 2. The first Advance stops 0.0001 s before that end and this one passes it by as much.
    mixer.Advance(2e-4);
    EXPECT_FALSE(player.IsPlaying());
}

TEST(AudioPlayer, OneShotsPlayAtVolumeTimesScale) {
    AudioMixer mixer(kRate);
    AudioPlayer player(mixer);
    player.volume = 0.55f;
    player.pitch = 1.125f;
    player.priority = 0;
    player.PlayOneShot(SecondsClip(0.1, kRate, "click"), 0.55f);
    ASSERT_EQ(mixer.Played().size(), 1u);
    EXPECT_EQ(mixer.Played()[0].clip, "click");
    // Player volume times shot scale, 0.55 * 0.55 = 0.3025, is what the mixer records.
    EXPECT_FLOAT_EQ(mixer.Played()[0].volume, 0.55f * 0.55f);
    EXPECT_FLOAT_EQ(mixer.Played()[0].pitch, 1.125f);
    EXPECT_EQ(FramesUntilSilent(mixer, player), 6);  // 0.1 s / 1.125 = 5.33 frames
}

TEST(AudioPlayer, StopAndDestructionSilenceEverythingItStarted) {
    AudioMixer mixer(kRate);
    // A second player on the same mixer shows that Stop and destruction touch only the voices a
    // player started itself.
    AudioPlayer other(mixer);
    other.clip = SecondsClip(1.0);
    other.Play();
    {
        AudioPlayer player(mixer);
        player.clip = SecondsClip(1.0);
        player.loop = true;
        player.Play();
        player.PlayOneShot(SecondsClip(1.0));
        // Must end the looping main voice as well as the one-shot; the count of 1 below is the
        // other player's voice.
        player.Stop();
        EXPECT_FALSE(player.IsPlaying());
        EXPECT_EQ(mixer.PlayingCount(), 1);

        player.Play();
        player.PlayOneShot(SecondsClip(1.0));
        // The other player's voice, the restarted loop and the new one-shot are all sounding when
        // the scope ends.
        EXPECT_EQ(mixer.PlayingCount(), 3);
    }
    EXPECT_EQ(mixer.PlayingCount(), 1) << "a destroyed player leaves nothing sounding";
    EXPECT_TRUE(other.IsPlaying());
}

TEST(AudioPlayer, EnableAndDisableFollowPlayOnAwake) {
    struct Case {
        bool playOnAwake;
        bool hasClip;
        bool plays;
    } cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.playOnAwake << c.hasClip);
        AudioMixer mixer(kRate);
        AudioPlayer player(mixer);
        player.playOnAwake = c.playOnAwake;
        if (c.hasClip) player.clip = SecondsClip(1.0);
        // Starts the clip only when playOnAwake is set and there is a clip; OnDisable then
        // silences the player in each case.
        player.OnEnable();
        EXPECT_EQ(player.IsPlaying(), c.plays);
        player.OnDisable();
        EXPECT_FALSE(player.IsPlaying());
    }
}

TEST(AudioPlayer, MissingClipsAndAFullMixerAreQuiet) {
    AudioMixer mixer(kRate, 1);
    AudioPlayer player(mixer);
    player.Play();
    player.PlayOneShot(nullptr);
    EXPECT_FALSE(player.IsPlaying());
    // The empty history shows that no voice was started at all, not merely that one ended quickly.
    EXPECT_TRUE(mixer.Played().empty());

    AudioPlayer important(mixer);
    important.priority = 0;
    important.clip = SecondsClip(1.0);
    // Takes the only slot at priority 0, so the one-shot at 200 finds nothing it may displace.
    important.Play();
    player.priority = 200;
    player.PlayOneShot(SecondsClip(1.0));
    EXPECT_FALSE(player.IsPlaying()) << "dropped by the full pool";
    EXPECT_TRUE(important.IsPlaying());
}

TEST(AudioPlayer, LoopingMainVoiceStopsWhenLoopIsCleared) {
    AudioMixer mixer(kRate);
    AudioPlayer player(mixer);
    player.clip = SecondsClip(0.1);
    player.loop = true;
    player.Play();
    // 100 frames are about 1.67 s, more than 16 passes of the 0.1 s clip.
    for (int f = 0; f < 100; ++f)
        mixer.Advance(kFrame);
    EXPECT_TRUE(player.IsPlaying());
    player.loop = false;
    player.Sync();
    // The pass under way is played to its end, so at least one frame must remain. The lower bound
    // also rules out -1, a voice that goes on looping.
    EXPECT_GE(FramesUntilSilent(mixer, player), 1);
    EXPECT_FALSE(player.IsPlaying());
}

}  // namespace
}  // namespace qe
