/*
 * Turns plain fields into mixer calls. The player keeps only voice ids, for one main voice and a
 * list of one-shots; the mixer owns the voices and may end them at any time, so ids go stale and
 * Sync drops them before pushing new values. Priority is read only when a voice starts.
 */
#include "Engine/Audio/AudioPlayer.h"

#include <algorithm>

namespace qe {

AudioPlayer::AudioPlayer(AudioMixer& mixer) : mixer_(mixer) {}

AudioPlayer::~AudioPlayer() {
    Stop();
}

void AudioPlayer::Play() {
    Sync();
    // The old voice fades out in its own slot while the new one starts.
    if (mainVoice_ != AudioMixer::kNoVoice) mixer_.Stop(mainVoice_);
    mainVoice_ = AudioMixer::kNoVoice;
    if (clip) mainVoice_ = mixer_.Play(clip, volume, pitch, loop, priority);
}

void AudioPlayer::PlayOneShot(std::shared_ptr<const AudioClip> c, float volumeScale) {
    Sync();
    if (!c) return;
    const int voice = mixer_.Play(std::move(c), volume * volumeScale, pitch, false, priority);
    // The scale is kept so that later volume changes still apply to it: scale 0.8 sounds at 0.4
    // under volume 0.5, and at 0.8 once volume is 1.
    if (voice != AudioMixer::kNoVoice) oneShots_.push_back({voice, volumeScale});
}

void AudioPlayer::Stop() {
    if (mainVoice_ != AudioMixer::kNoVoice) mixer_.Stop(mainVoice_);
    mainVoice_ = AudioMixer::kNoVoice;
    for (const OneShot& s : oneShots_)
        mixer_.Stop(s.voice);
    oneShots_.clear();
}

bool AudioPlayer::IsPlaying() const {
    if (mixer_.IsPlaying(mainVoice_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [this](const OneShot& s) { return mixer_.IsPlaying(s.voice); });
}

void AudioPlayer::Sync() {
    if (mainVoice_ != AudioMixer::kNoVoice) {
        // If the voice ends between this check and the setters, they find no such id and do
        // nothing.
        if (mixer_.IsPlaying(mainVoice_)) {
            mixer_.SetVoiceVolume(mainVoice_, volume);
            mixer_.SetVoicePitch(mainVoice_, pitch);
            mixer_.SetVoiceLoop(mainVoice_, loop);
        } else {
            mainVoice_ = AudioMixer::kNoVoice;
        }
    }
    std::erase_if(oneShots_, [this](const OneShot& s) { return !mixer_.IsPlaying(s.voice); });
    for (const OneShot& s : oneShots_) {
        mixer_.SetVoiceVolume(s.voice, volume * s.scale);
        mixer_.SetVoicePitch(s.voice, pitch);
    }
}

void AudioPlayer::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioPlayer::OnDisable() {
    Stop();
}

}  // namespace qe
