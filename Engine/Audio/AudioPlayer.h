#pragma once
// One audio player on a scene object, as game code sees it: a main voice for `clip` plus any number of
// overlapping one-shots. The fields are plain values that game code sets directly; Sync() hands their
// current values to the voices that are sounding. Play and PlayOneShot sync first, and the scene
// component that owns the player calls Sync() once per frame, so a change of volume or pitch reaches
// sounding voices by the next frame at the latest.
#include <memory>
#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioMixer.h"

namespace qe {

class AudioPlayer {
public:
    // The mixer must outlive the player.
    explicit AudioPlayer(AudioMixer& mixer);
    ~AudioPlayer();  // silences what this player started
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    std::shared_ptr<const AudioClip> clip;
    float volume = 1;  // 0..1
    float pitch = 1;   // playback speed; 2 plays an octave up in half the time
    int priority = 128;
    bool loop = false;  // applies to the main voice only
    bool playOnAwake = true;
    // Kept for the scenes that set them; every sound of the game is two-dimensional, so the mixer does
    // not position voices.
    float spatialBlend = 0;
    float dopplerLevel = 1;
    enum class Rolloff { Logarithmic, Linear, Custom } rolloffMode = Rolloff::Logarithmic;

    // (Re)starts `clip` on the main voice. A null clip only stops the main voice.
    void Play();
    // Starts `c` once, overlapping whatever plays, at volume * volumeScale. Null does nothing.
    void PlayOneShot(std::shared_ptr<const AudioClip> c, float volumeScale = 1);
    // Ends the main voice and every one-shot.
    void Stop();
    // True while the main voice or any one-shot still sounds.
    bool IsPlaying() const;
    // Pushes volume, pitch and loop to the sounding voices and forgets the ones that ended.
    void Sync();

    // Lifecycle hooks for the owning component: enabling plays `clip` when playOnAwake is set,
    // disabling stops everything.
    void OnEnable();
    void OnDisable();

private:
    struct OneShot {
        int voice;
        float scale;
    };

    AudioMixer& mixer_;
    int mainVoice_ = AudioMixer::kNoVoice;
    std::vector<OneShot> oneShots_;
};

}  // namespace qe
