/*
 * Turns WAV files into mono float clips at a wanted rate, and clips back into 16-bit files.
 * Loading hands parsing, sample format and channel mixing to SDL at the file's own rate; Resample
 * runs only when that rate differs from the target. SDL's buffer and then its stream are released
 * by hand on every path out, and load failures are logged through Fail. Saving builds the whole
 * file in memory with the Put helpers before touching the disk, and reports failure only by its
 * result.
 */
#include "Engine/Audio/WavFile.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "Engine/Audio/AudioMixer.h"
#include "Engine/Core/Log.h"

namespace qe {
namespace {

// Longer than any sound the game could want; guards against a corrupt header claiming gigabytes.
constexpr double kMaxSeconds = 600.0;

void Fail(const std::string& path, const std::string& why) {
    Log::Error("audio", "cannot load sound '" + path + "': " + why);
}

// Linear interpolation, the same as the mixer uses for pitch; the clip keeps its duration.
std::vector<float> Resample(const std::vector<float>& in, int fromRate, int toRate) {
    // Rounded to the nearest frame, but at least one: a single sample going from 48000 to 8000 Hz
    // comes to 0.17, which would otherwise give an empty clip.
    const auto frames = static_cast<size_t>(
        std::max<long long>(1, std::llround(static_cast<double>(in.size()) * toRate / fromRate)));
    std::vector<float> out(frames);
    const double step = static_cast<double>(fromRate) / toRate;
    for (size_t i = 0; i < frames; ++i) {
        // Computed from i rather than summed, so rounding errors do not pile up. From 22050 to
        // 44100 Hz the step is 0.5, and output 3 reads at 1.5, halfway between inputs 1 and 2.
        const double at = static_cast<double>(i) * step;
        // The input must not be empty, or size() - 1 wraps around; LoadWav turns empty data away
        // first.
        const size_t index = std::min(static_cast<size_t>(at), in.size() - 1);
        const float frac = static_cast<float>(at - static_cast<double>(index));
        const float a = in[index];
        // Past the last sample the line runs towards silence, so the final output of a doubled
        // clip is half the last input.
        const float b = index + 1 < in.size() ? in[index + 1] : 0.0f;
        out[i] = a + (b - a) * frac;
    }
    return out;
}

// Low byte first whatever the machine's byte order, as WAV requires: 0x1234 goes out as 34 12.
void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

std::shared_ptr<AudioClip> LoadWav(const std::string& path, int targetRate) {
    if (targetRate < AudioMixer::kMinSampleRate || targetRate > AudioMixer::kMaxSampleRate) {
        Fail(path, "target rate " + std::to_string(targetRate) + " Hz is out of range");
        return nullptr;
    }
    SDL_AudioSpec format{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &format, &buffer, &length)) {
        Fail(path, SDL_GetError());
        return nullptr;
    }
    const int bytesPerFrame = SDL_AUDIO_BITSIZE(format.format) / 8 * format.channels;
    // The zero tests must come before the divisions in the length test.
    if (format.freq <= 0 || bytesPerFrame <= 0 ||
        static_cast<double>(length) / bytesPerFrame / format.freq > kMaxSeconds) {
        SDL_FreeWAV(buffer);
        Fail(path, "unsupported or oversized audio data");
        return nullptr;
    }

    // SDL converts the sample format and folds the channels to mono; the rate change is ours, because
    // SDL's stream resampler drops the last few milliseconds of a clip.
    SDL_AudioStream* stream =
        SDL_NewAudioStream(format.format, format.channels, format.freq, AUDIO_F32SYS, 1, format.freq);
    if (!stream) {
        SDL_FreeWAV(buffer);
        Fail(path, SDL_GetError());
        return nullptr;
    }
    // The flush marks the end of input, so that converted samples still held in the stream are
    // counted below.
    const bool put = SDL_AudioStreamPut(stream, buffer, static_cast<int>(length)) == 0 &&
                     SDL_AudioStreamFlush(stream) == 0;
    SDL_FreeWAV(buffer);
    if (!put) {
        SDL_FreeAudioStream(stream);
        Fail(path, SDL_GetError());
        return nullptr;
    }
    std::vector<float> samples(static_cast<size_t>(SDL_AudioStreamAvailable(stream)) / sizeof(float));
    const int got = samples.empty() ? 0
                                    : SDL_AudioStreamGet(stream, samples.data(),
                                                         static_cast<int>(samples.size() * sizeof(float)));
    SDL_FreeAudioStream(stream);
    // A negative result must be caught before the cast to size_t, where it would become a huge
    // size.
    if (got < 0) {
        Fail(path, SDL_GetError());
        return nullptr;
    }
    samples.resize(static_cast<size_t>(got) / sizeof(float));
    if (samples.empty()) {
        Fail(path, "no audio data");
        return nullptr;
    }
    // Done before resampling, where one NaN or infinity would spread into the interpolated
    // neighbours.
    for (float& s : samples) {
        if (!std::isfinite(s)) s = 0.0f;
    }

    auto clip = std::make_shared<AudioClip>();
    clip->name = std::filesystem::path(path).stem().string();
    clip->sampleRate = targetRate;
    clip->samples =
        format.freq == targetRate ? std::move(samples) : Resample(samples, format.freq, targetRate);
    return clip;
}

bool SaveWav(const AudioClip& clip, const std::string& path) {
    if (clip.sampleRate <= 0 || path.empty()) return false;
    constexpr std::uint16_t kBits = 16;
    constexpr std::uint16_t kChannels = 1;
    const std::uint64_t dataBytes = clip.samples.size() * (kBits / 8);
    // The RIFF size field has 32 bits and holds the data plus 36, the 44-byte header without its
    // first 8 bytes.
    if (dataBytes > 0xFFFFFFFFull - 36) return false;

    std::vector<std::uint8_t> bytes;
    bytes.reserve(44 + dataBytes);
    PutTag(bytes, "RIFF");
    PutU32(bytes, static_cast<std::uint32_t>(36 + dataBytes));
    PutTag(bytes, "WAVE");
    PutTag(bytes, "fmt ");
    PutU32(bytes, 16);  // size of the PCM format block
    PutU16(bytes, 1);   // PCM
    PutU16(bytes, kChannels);
    PutU32(bytes, static_cast<std::uint32_t>(clip.sampleRate));
    PutU32(bytes, static_cast<std::uint32_t>(clip.sampleRate) * kChannels * (kBits / 8));
    PutU16(bytes, kChannels * (kBits / 8));
    PutU16(bytes, kBits);
    PutTag(bytes, "data");
    PutU32(bytes, static_cast<std::uint32_t>(dataBytes));
    for (float s : clip.samples) {
        // NaN is tested first because clamp would let it through. Scaling by 32767 keeps both ends
        // symmetric: -1 becomes -32767 and 0.5 becomes 16384.
        const float c = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
        const auto v = static_cast<std::int16_t>(std::lround(c * 32767.0f));
        PutU16(bytes, static_cast<std::uint16_t>(v));
    }

    const std::string temp = path + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closed explicitly so that an error in the last flush, such as a full disk, shows in the
        // stream's state before the rename.
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace qe
