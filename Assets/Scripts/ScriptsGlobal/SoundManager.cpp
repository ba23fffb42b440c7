#include "Assets/Scripts/ScriptsGlobal/SoundManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Assets/Scripts/ScriptsGlobal/PrefsKeys.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/SingleInstance.h"
#include "Engine/Storage/PlayerPrefs.h"

namespace qarvel {
namespace {

// Zero up to float rounding: a slider at its left end, however it got stored.
bool ApproximatelyZero(float v) {
    const float limit = std::max(0.000001f * std::fabs(v), 8.0f * std::numeric_limits<float>::denorm_min());
    return std::fabs(v) < limit;
}

// A damaged or hand-edited store must not push the volume outside the slider's range.
float SaneVolume(float v) {
    if (!std::isfinite(v)) {
        return SoundManager::kDefaultVolume;
    }
    return std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

void SoundManager::Awake() {
    if (!qe::ClaimSingleInstance(instance, this)) {
        return;
    }
    if (takeSounds) {
        sounds = takeSounds();
        takeSounds = nullptr;
    }
    BuildNameMap();
    BuildChannels();
}

void SoundManager::BuildNameMap() {
    if (useFilenameAsSoundName) {
        soundNames.clear();
    }
    for (size_t i = 0; i < sounds.size(); ++i) {
        const auto& clip = sounds[i];
        std::string key;
        if (useFilenameAsSoundName) {
            key = clip ? clip->name : std::string();
            soundNames.push_back(key);
        } else if (i < soundNames.size()) {
            key = soundNames[i];
        }
        // A clip without a usable name cannot be asked for; a repeated name keeps its first clip.
        if (!clip || key.empty() || soundMap.count(key) > 0) {
            continue;
        }
        soundMap[key] = clip;
        currentlyPlayingCount[key] = 0;
    }
}

void SoundManager::BuildChannels() {
    const int count = std::max(0, numberOfChannels);
    channels.clear();
    channels.reserve(static_cast<size_t>(count));
    qe::Scene* scene = gameObject->scene();
    for (int c = 0; c < count; ++c) {
        qe::SceneObject* child = scene->CreateObject("Channel" + std::to_string(c), gameObject);
        auto* source = child->AddComponent<qe::AudioSource>();
        source->rolloffMode = qe::AudioPlayer::Rolloff::Linear;
        source->spatialBlend = 0;
        source->dopplerLevel = 0;
        source->playOnAwake = false;
        source->loop = false;
        channels.push_back(source);
    }
    channelIndex = 0;
}

void SoundManager::Start() {
    ApplyStoredVolume();
}

void SoundManager::ApplyStoredVolume() {
    if (storedVolumeApplied) {
        return;
    }
    storedVolumeApplied = true;
    const float v = SaneVolume(engine().prefs().GetFloat(PrefsKeys::SoundVolume, kDefaultVolume));
    if (ApproximatelyZero(v)) {
        soundOn = false;
    }
    volume = v;
    engine().audio().SetMasterVolume(v);
}

void SoundManager::OnDisable() {
    // Deactivation stops the count-down routines and the channels with them: nothing is left playing.
    for (auto& [name, count] : currentlyPlayingCount) {
        count = 0;
    }
}

void SoundManager::OnDestroy() {
    qe::ReleaseSingleInstance(instance, this);
}

void SoundManager::incrementChannelIndex() {
    const int count = static_cast<int>(channels.size());
    channelIndex = count > 0 ? (channelIndex + 1) % count : 0;
}

void SoundManager::Play(const std::string& soundname) {
    ApplyStoredVolume();
    Play(soundname, volume, 1.0f);
}

void SoundManager::Play(const std::string& soundname, float playVolume) {
    Play(soundname, playVolume, 1.0f);
}

void SoundManager::Play(const std::string& soundname, float playVolume, float pitch) {
    // A sound asked for before the first frame (from another Awake) must already obey a muted game.
    ApplyStoredVolume();
    auto clip = soundMap.find(soundname);
    if (clip == soundMap.end() || !soundOn) {
        return;
    }
    // A switched-off manager could never count its plays down.
    if (!IsActiveAndEnabled()) {
        return;
    }

    // A pitch of 0 or below would hold a channel for good.
    if (!(pitch > 0.0f) || !std::isfinite(pitch)) {
        return;
    }
    if (currentlyPlayingCount[soundname] > maxSimlutSfxOfOneType) {
        return;
    }

    const int count = static_cast<int>(channels.size());
    if (count == 0) {
        return;
    }
    if (channelIndex < 0 || channelIndex >= count) {
        channelIndex = 0;
    }
    int busy = 0;
    while (channels[static_cast<size_t>(channelIndex)]->isPlaying()) {
        ++busy;
        incrementChannelIndex();
        if (busy >= count) {
            return;
        }
    }

    qe::AudioSource* channel = channels[static_cast<size_t>(channelIndex)];
    channel->pitch = pitch;
    channel->volume = playVolume;
    channel->PlayOneShot(clip->second, playVolume);

    ++currentlyPlayingCount[soundname];
    StartCoroutine(decrementPlayCountInFuture(soundname));
    incrementChannelIndex();
}

qe::Routine SoundManager::decrementPlayCountInFuture(std::string soundname) {
    if (engine().time.timeScale > 0) {
        auto clip = soundMap.find(soundname);
        const float length = clip != soundMap.end() && clip->second ? clip->second->Length() : 0.0f;
        co_await qe::WaitForSeconds{length};
    }
    auto count = currentlyPlayingCount.find(soundname);
    if (count != currentlyPlayingCount.end() && count->second > 0) {
        --count->second;
    }
}

void ClickSound() {
    constexpr float kClickVolume = 0.55f;
    if (SoundManager::instance) {
        SoundManager::instance->Play("click", kClickVolume, 1);
    }
}

}  // namespace qarvel
