/*
 * Adds the sound manager to a scene, with its channel limits and a callback that fetches the named
 * clips at the mixer's sample rate when it is called.
 */
#include "Assets/Scenes/SoundManagerObject.h"

#include <memory>
#include <vector>

#include "Assets/Scripts/ScriptsGlobal/SoundManager.h"
#include "Assets/Sounds/GameSounds.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/Scene.h"

namespace qarvel {
namespace {

std::vector<ClipPtr> NamedClips(int rate) {
    std::vector<ClipPtr> clips;
    for (const char* name : SoundManagerSettings::soundClips) {
        // A name that yields no clip is skipped, so the result can be shorter than the name list
        // and its indices need not match.
        if (ClipPtr clip = GameSound(name, rate)) {
            clips.push_back(std::move(clip));
        }
    }
    return clips;
}

}  // namespace

qe::SceneObject* AddSoundManager(qe::Scene& scene) {
    qe::SceneObject* object = scene.CreateObject("SoundManager");
    // Held inactive while its values are set: in a running scene a new component wakes at once.
    object->SetActive(false);
    auto* manager = object->AddComponent<SoundManager>();
    manager->numberOfChannels = SoundManagerSettings::numberOfChannels;
    manager->maxSimlutSfxOfOneType = SoundManagerSettings::maxSimlutSfxOfOneType;
    // The rate is read now and stored by value, so the callback does not need the scene later.
    manager->takeSounds = [rate = scene.engine().audio().SampleRate()] { return NamedClips(rate); };
    object->SetActive(true);
    return object;
}

}  // namespace qarvel
