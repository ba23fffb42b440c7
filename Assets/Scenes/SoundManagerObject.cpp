#include "Assets/Scenes/SoundManagerObject.h"

#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "Assets/Scripts/ScriptsGlobal/SoundManager.h"
#include "Assets/Sounds/GameSounds.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/Scene.h"

namespace qarvel {
namespace {

// Every scene carries the manager, so the clips are made once per rate and shared (they never change).
std::vector<ClipPtr> NamedClips(int rate) {
    static std::mutex guard;
    static std::map<int, std::vector<ClipPtr>> made;
    std::lock_guard lock(guard);
    auto found = made.find(rate);
    if (found != made.end()) {
        return found->second;
    }
    std::vector<ClipPtr> clips;
    for (const char* name : SoundManagerSettings::soundClips) {
        if (ClipPtr clip = MakeGameSound(name, rate)) {
            clips.push_back(std::move(clip));
        }
    }
    made[rate] = clips;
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
    manager->sounds = NamedClips(scene.engine().audio().SampleRate());
    object->SetActive(true);
    return object;
}

}  // namespace qarvel
