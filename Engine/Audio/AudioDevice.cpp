#include "Engine/Audio/AudioDevice.h"

#include <SDL.h>

#include <atomic>
#include <string>

#include "Engine/Core/Log.h"

namespace qe {
namespace {

// About 10 ms per callback at 48 kHz: short enough for a click to feel immediate.
constexpr Uint16 kDeviceFrames = 512;

std::atomic<bool> reportedNoDevice{false};

void ReportNoDevice(const std::string& why) {
    if (!reportedNoDevice.exchange(true)) Log::Error("audio", "no audio output, playing silently: " + why);
}

}  // namespace

AudioDevice::AudioDevice(AudioMixer& mixer) : mixer_(mixer) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        ReportNoDevice(SDL_GetError());
        return;
    }
    subsystemUp_ = true;

    SDL_AudioSpec want{};
    want.freq = mixer_.SampleRate();
    want.format = AUDIO_F32SYS;
    want.channels = AudioMixer::kChannels;
    want.samples = kDeviceFrames;
    want.callback = &AudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts to whatever the hardware takes, so the callback always sees
    // the mixer's own format.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        ReportNoDevice(SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemUp_ = false;
        return;
    }
    SDL_PauseAudioDevice(device_, 0);
}

AudioDevice::~AudioDevice() {
    // Closing waits for a running callback, so the mixer is not touched after this.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (subsystemUp_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::SetPaused(bool paused) {
    if (device_ != 0) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void AudioDevice::Callback(void* user, std::uint8_t* stream, int len) {
    auto* self = static_cast<AudioDevice*>(user);
    const int frames = len / static_cast<int>(sizeof(float) * AudioMixer::kChannels);
    self->mixer_.Mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace qe
