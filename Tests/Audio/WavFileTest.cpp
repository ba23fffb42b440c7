/*
 * Writes, reads and damages WAV files in a temporary folder, then opens and closes the audio
 * device under different SDL drivers. The file tests go through SaveWav and LoadWav, and through
 * raw bytes where the header itself matters or has to be broken. Each file test gets its own
 * folder, made before it and removed after it. The device tests choose a driver through a
 * process-wide environment variable, which has to be set before the device is built and is put
 * back afterwards.
 */
#include "Engine/Audio/WavFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "Engine/Audio/AudioDevice.h"
#include "Engine/Audio/Synth.h"

namespace qe {
namespace {

namespace fs = std::filesystem;

class WavFileTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep test processes running side by side out of each
        // other's folders.
        dir_ = fs::temp_directory_path() / ("qarvel-wav-" + std::to_string(::getpid()) + "-" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a folder left by an interrupted run may already be here.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    // The stream closes when this returns, so the bytes are flushed before a test loads the file.
    void WriteBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        std::ofstream out(Path(name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::vector<std::uint8_t> ReadBytes(const std::string& name) const {
        std::ifstream in(Path(name), std::ios::binary);
        // Stream buffer iterators hand over raw bytes; formatted reading would skip those that
        // look like white space.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path dir_;
};

std::shared_ptr<const AudioClip> Sine(double hz, double seconds, int rate, float level) {
    std::vector<float> s(static_cast<size_t>(synth::Frames(seconds, rate)));
    synth::Oscillator osc;
    for (float& v : s)
        v = level * osc.Sine(hz, rate);
    return MakeClip("sine", rate, std::move(s));
}

// Reads four bytes, lowest first, as WAV stores numbers. The top byte is widened to unsigned
// before the shift, because 0x80 or more shifted by 24 would not fit a signed int. The caller must
// make sure that at + 3 is inside the buffer.
std::uint32_t U32(const std::vector<std::uint8_t>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

TEST_F(WavFileTest, WritesAPlainPcmHeader) {
    ASSERT_TRUE(SaveWav(*Sine(440, 0.01, 22050, 0.5f), Path("tone.wav")));
    const auto bytes = ReadBytes("tone.wav");
    const size_t frames = static_cast<size_t>(synth::Frames(0.01, 22050));
    // 44 header bytes plus two per mono frame. It is an ASSERT because the reads below index
    // straight into the header.
    ASSERT_EQ(bytes.size(), 44 + 2 * frames);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    // The RIFF size leaves out the first 8 bytes, the tag and the size field itself.
    EXPECT_EQ(U32(bytes, 4), bytes.size() - 8);
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(U32(bytes, 24), 22050u);
    // Bytes per second: one channel of 16-bit samples, so twice the rate.
    EXPECT_EQ(U32(bytes, 28), 22050u * 2);
    EXPECT_EQ(std::string(bytes.begin() + 36, bytes.begin() + 40), "data");
    EXPECT_EQ(U32(bytes, 40), 2 * frames);
    EXPECT_FALSE(fs::exists(Path("tone.wav.part")));
}

TEST_F(WavFileTest, RoundTripsThroughLoadAtTheSameAndOtherRates) {
    struct Case {
        int fileRate, targetRate;
    } cases[] = {{48000, 48000}, {22050, 48000}, {48000, 44100}, {16000, 16000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fileRate << " -> " << c.targetRate);
        const auto original = Sine(440, 0.5, c.fileRate, 0.5f);
        ASSERT_TRUE(SaveWav(*original, Path("chime.wav")));
        const auto loaded = LoadWav(Path("chime.wav"), c.targetRate);
        ASSERT_TRUE(loaded);
        // The name comes from the file's stem, not from the saved clip, which was called "sine".
        EXPECT_EQ(loaded->name, "chime");
        EXPECT_EQ(loaded->sampleRate, c.targetRate);
        EXPECT_NEAR(loaded->Length(), 0.5, 0.002);
        EXPECT_NEAR(synth::Peak(loaded->samples), 0.5f, 0.02f);
        EXPECT_NEAR(synth::Rms(loaded->samples), 0.5f / std::sqrt(2.0f), 0.01f);
        // Samples line up one to one only when no resampling took place; then each may be off by
        // one 16-bit step.
        if (c.fileRate == c.targetRate) {
            for (size_t i = 0; i < original->samples.size(); ++i) {
                ASSERT_NEAR(loaded->samples[i], original->samples[i], 1.0 / 32767) << i;
            }
        }
    }
}

TEST_F(WavFileTest, SavingClampsAndSilencesWhatCannotBeStored) {
    // Saved and loaded at the same rate, so the three samples come back unresampled and can be
    // checked one by one.
    const auto clip = MakeClip("wild", 8000, {2.0f, -3.0f, 0.25f});
    ASSERT_TRUE(SaveWav(*clip, Path("wild.wav")));
    const auto loaded = LoadWav(Path("wild.wav"), 8000);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->samples.size(), 3u);
    EXPECT_NEAR(loaded->samples[0], 1.0f, 1e-4);
    EXPECT_NEAR(loaded->samples[1], -1.0f, 1e-4);
    EXPECT_NEAR(loaded->samples[2], 0.25f, 1e-4);

    EXPECT_FALSE(SaveWav(*clip, Path("no/such/folder/wild.wav")));
    EXPECT_FALSE(SaveWav(*clip, ""));
    // A default clip must be refused before a file is created, as the exists check shows.
    AudioClip broken;
    EXPECT_FALSE(SaveWav(broken, Path("broken.wav")));
    EXPECT_FALSE(fs::exists(Path("broken.wav")));
}

TEST_F(WavFileTest, BadFilesLoadAsNull) {
    ASSERT_TRUE(SaveWav(*Sine(440, 0.1, 22050, 0.5f), Path("good.wav")));
    auto good = ReadBytes("good.wav");
    WriteBytes("empty.wav", {});
    WriteBytes("text.wav", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'});
    // 20 bytes hold the 12-byte RIFF header and the 8-byte head of the format chunk, but none of
    // its contents.
    WriteBytes("header-only.wav", std::vector<std::uint8_t>(good.begin(), good.begin() + 20));
    auto badFormat = good;
    badFormat[20] = 0x55;  // an encoding nobody supports
    WriteBytes("bad-format.wav", badFormat);
    auto zeroRate = good;
    // Bytes 24 to 27 are the sample rate, the same field the header test reads.
    zeroRate[24] = zeroRate[25] = zeroRate[26] = zeroRate[27] = 0;
    WriteBytes("zero-rate.wav", zeroRate);

    struct Case {
        std::string file;
        int rate;
    } cases[] = {
        {"missing.wav", 48000},    {"empty.wav", 48000},     {"text.wav", 48000}, {"header-only.wav", 48000},
        {"bad-format.wav", 48000}, {"zero-rate.wav", 48000}, {"good.wav", 0},     {"good.wav", -44100},
        {"good.wav", 10000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + " at " + std::to_string(c.rate));
        EXPECT_EQ(LoadWav(Path(c.file), c.rate), nullptr);
    }
    // The control: the same file loads at a usable rate, so the nulls above for good.wav came from
    // the rate alone.
    EXPECT_NE(LoadWav(Path("good.wav"), 48000), nullptr);
}

// Restores the test environment's driver choice whatever a test set.
class AudioDeviceTest : public testing::Test {
protected:
    void TearDown() override { ::setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

TEST_F(AudioDeviceTest, WithoutADriverTheGameGoesOnSilently) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // Declared before the device, so it is destroyed after it; the device refers to the mixer.
    AudioMixer mixer;
    AudioDevice device(mixer);
    EXPECT_FALSE(device.IsOpen());
    device.SetPaused(true);
    EXPECT_NE(mixer.Play(MakeClip("x", 48000, std::vector<float>(10, 0.1f)), 1, 1, false, 128),
              AudioMixer::kNoVoice);
}

TEST_F(AudioDeviceTest, OpensFeedsAndClosesWhileTheGamePlays) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioMixer mixer;
    // 4800 frames last a tenth of a second, so voices can still be sounding when a round closes
    // its device.
    const auto clip = MakeClip("x", 48000, std::vector<float>(4800, 0.1f));
    for (int round = 0; round < 3; ++round) {
        // Scoped to the round, so each pass opens and closes a device on the one shared mixer.
        AudioDevice device(mixer);
        for (int i = 0; i < 50; ++i)
            mixer.Play(clip, 1, 1, false, 128);
        device.SetPaused(true);
        device.SetPaused(false);
    }
    // Closing waits for the device thread, so the mixer is ours alone again.
    mixer.StopAll();
    mixer.Advance(0.01);
    EXPECT_EQ(mixer.PlayingCount(), 0);
}

}  // namespace
}  // namespace qe
