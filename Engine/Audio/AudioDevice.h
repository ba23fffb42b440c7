#pragma once
// Feeds the system's audio output from a mixer. When no device opens (no sound card, or a driver that
// refuses), it logs once and the game goes on silently; nothing else changes.
#include <cstdint>

#include "Engine/Audio/AudioMixer.h"

namespace qe {

class AudioDevice {
public:
    // The mixer must outlive the device. Output runs at the mixer's rate in stereo float; SDL converts
    // when the hardware wants something else.
    explicit AudioDevice(AudioMixer& mixer);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool IsOpen() const { return device_ != 0; }
    // Stops or resumes output (for example while the window is in the background).
    void SetPaused(bool paused);

private:
    static void Callback(void* user, std::uint8_t* stream, int len);

    AudioMixer& mixer_;
    std::uint32_t device_ = 0;
    bool subsystemUp_ = false;
};

}  // namespace qe
