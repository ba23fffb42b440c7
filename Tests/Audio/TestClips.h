#pragma once
// Small clips whose every sample is known, so mixer output can be checked exactly.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioMixer.h"

namespace qe::test {

inline std::shared_ptr<const AudioClip> ConstantClip(float value, int frames, int rate = 48000,
                                                     std::string name = "constant") {
    return MakeClip(std::move(name), rate, std::vector<float>(static_cast<size_t>(frames), value));
}

// Sample i holds i / frames: linear, so linear interpolation reproduces it exactly.
inline std::shared_ptr<const AudioClip> RampClip(int frames, int rate = 48000) {
    std::vector<float> s(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        s[static_cast<size_t>(i)] = static_cast<float>(i) / frames;
    return MakeClip("ramp", rate, std::move(s));
}

inline std::shared_ptr<const AudioClip> SecondsClip(double seconds, int rate = 48000,
                                                    std::string name = "tone") {
    return ConstantClip(0.5f, static_cast<int>(std::lround(seconds * rate)), rate, std::move(name));
}

// Mixes `frames` stereo frames and returns the left channel (after checking it equals the right).
std::vector<float> MixLeft(AudioMixer& mixer, int frames);

}  // namespace qe::test
