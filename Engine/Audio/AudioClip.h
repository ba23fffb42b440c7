#pragma once
// A sound in memory: mono float PCM at its own sample rate. Made once, then shared read-only by
// every voice that plays it, so a clip can never change under the mixer.
#include <memory>
#include <string>
#include <vector>

namespace qe {

class AudioClip {
public:
    std::string name;
    int sampleRate = 0;
    std::vector<float> samples;  // nominally in [-1, 1]

    // Duration in seconds; 0 for an empty or malformed clip.
    float Length() const;
    // Frames the clip holds.
    size_t Frames() const { return samples.size(); }
};

// Builds a shared clip. Non-finite samples become 0 so that a faulty generator cannot poison the mix.
// Returns null when the rate is not positive.
std::shared_ptr<const AudioClip> MakeClip(std::string name, int sampleRate, std::vector<float> samples);

}  // namespace qe
