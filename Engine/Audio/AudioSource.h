#pragma once
// An audio player on a scene object. Game code sets the fields directly; they reach the sounding
// voices at the next call or frame.
#include <memory>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioPlayer.h"
#include "Engine/Core/Component.h"

namespace qe {

class AudioSource : public Component {
public:
    std::shared_ptr<const AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    int priority = 128;  // 0 is the highest
    bool loop = false;
    bool playOnAwake = true;
    float spatialBlend = 0;
    float dopplerLevel = 1;
    AudioPlayer::Rolloff rolloffMode = AudioPlayer::Rolloff::Logarithmic;

    void Play();
    void PlayOneShot(std::shared_ptr<const AudioClip> c, float volumeScale = 1);
    void Stop();
    bool isPlaying() const;

    void OnAttach() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Push();
    std::unique_ptr<AudioPlayer> player;
};

}  // namespace qe
