/*
 * Builds clips and measures their length. Samples are repaired before the clip is handed out as
 * const, since its holders cannot change it later.
 */
#include "Engine/Audio/AudioClip.h"

#include <cmath>

namespace qe {

float AudioClip::Length() const {
    if (sampleRate <= 0) return 0.0f;
    // Divides in double: 22050 samples at 44100 Hz give 0.5.
    return static_cast<float>(static_cast<double>(samples.size()) / sampleRate);
}

std::shared_ptr<const AudioClip> MakeClip(std::string name, int sampleRate, std::vector<float> samples) {
    if (sampleRate <= 0) return nullptr;
    for (float& s : samples) {
        if (!std::isfinite(s)) s = 0.0f;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = sampleRate;
    clip->samples = std::move(samples);
    return clip;
}

}  // namespace qe
