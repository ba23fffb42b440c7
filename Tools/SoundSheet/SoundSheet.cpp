// Writes every game sound to a WAV file so they can be listened to and measured outside the game.
// Usage: sound_sheet OUTPUT_FOLDER [SAMPLE_RATE]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "Assets/Sounds/GameSounds.h"
#include "Engine/Audio/Synth.h"
#include "Engine/Audio/WavFile.h"

// Builds the full set of game sounds at one sample rate, saves each under its own clip name and
// prints a table of length, peak and RMS level. A sound that cannot be written gets no row and is
// counted, while the rest still go out. The exit status is 2 for bad arguments, 1 when the folder
// or any file failed, and 0 otherwise.
int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER [SAMPLE_RATE]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    int rate = 48000;
    if (argc == 3) {
        char* end = nullptr;
        const long parsed = std::strtol(argv[2], &end, 10);
        // Refuses text without digits, trailing characters as in "48k", and values out of range.
        // The range is checked while the value is still a long, before it is narrowed to int.
        if (end == argv[2] || *end != '\0' || parsed < qarvel::kMinSoundRate ||
            parsed > qarvel::kMaxSoundRate) {
            std::fprintf(stderr, "sample rate must be a whole number from %d to %d\n", qarvel::kMinSoundRate,
                         qarvel::kMaxSoundRate);
            return 2;
        }
        rate = static_cast<int>(parsed);
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "cannot create %s: %s\n", folder.c_str(), ec.message().c_str());
        return 1;
    }

    std::printf("%-16s %8s %9s %9s\n", "sound", "seconds", "peak dB", "rms dB");
    int failures = 0;
    for (const qarvel::ClipPtr& clip : qarvel::MakeGameSounds(rate)) {
        const std::filesystem::path file = folder / (clip->name + ".wav");
        if (!qe::SaveWav(*clip, file.string())) {
            std::fprintf(stderr, "cannot write %s\n", file.c_str());
            ++failures;
            continue;
        }
        std::printf("%-16s %8.3f %9.2f %9.2f\n", clip->name.c_str(), clip->Length(),
                    qe::synth::GainToDb(qe::synth::Peak(clip->samples)),
                    qe::synth::GainToDb(qe::synth::Rms(clip->samples)));
    }
    return failures == 0 ? 0 : 1;
}
