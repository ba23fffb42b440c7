/*
 * Copies a component's public fields into an AudioPlayer it owns and forwards calls to it. The
 * player exists only from OnAttach on; before that, calls do nothing and isPlaying is false.
 */
#include "Engine/Audio/AudioSource.h"

#include "Engine/Core/Engine.h"

namespace qe {

void AudioSource::OnAttach() {
    player = std::make_unique<AudioPlayer>(engine().audio());
}

// Overwrites the player's fields each time, so the component's values win. A changed clip is heard
// only at the next Play, since Sync does not restart voices.
void AudioSource::Push() {
    if (!player) return;
    player->clip = clip;
    player->volume = volume;
    player->pitch = pitch;
    player->priority = priority;
    player->loop = loop;
    player->playOnAwake = playOnAwake;
    player->spatialBlend = spatialBlend;
    player->dopplerLevel = dopplerLevel;
    player->rolloffMode = rolloffMode;
    player->Sync();
}

void AudioSource::Play() {
    Push();
    if (player) player->Play();
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> c, float volumeScale) {
    Push();
    if (player) player->PlayOneShot(std::move(c), volumeScale);
}

void AudioSource::Stop() {
    if (player) player->Stop();
}

bool AudioSource::isPlaying() const {
    return player && player->IsPlaying();
}

void AudioSource::OnEnable() {
    Push();
    if (player) player->OnEnable();
}

void AudioSource::OnDisable() {
    if (player) player->OnDisable();
}

void AudioSource::Update() {
    Push();
}

}  // namespace qe
