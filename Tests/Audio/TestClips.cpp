/*
 * Pulls frames out of the mixer for tests, checks that both channels agree frame by frame, and
 * returns one of them as plain mono.
 */
#include "Tests/Audio/TestClips.h"

#include <gtest/gtest.h>

#include "Engine/Audio/AudioMixer.h"

namespace qe::test {

std::vector<float> MixLeft(AudioMixer& mixer, int frames) {
    // The filler lies far outside normal levels, so samples left unwritten stand out.
    std::vector<float> stereo(static_cast<size_t>(frames) * AudioMixer::kChannels, -99.0f);
    mixer.Mix(stereo.data(), frames);
    std::vector<float> left(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        left[static_cast<size_t>(i)] = stereo[static_cast<size_t>(2 * i)];
        EXPECT_EQ(stereo[static_cast<size_t>(2 * i)], stereo[static_cast<size_t>(2 * i + 1)])
            << "frame " << i;
    }
    return left;
}

}  // namespace qe::test
