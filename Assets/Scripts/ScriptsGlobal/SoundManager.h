#pragma once
// Plays the game's named interface and reward sounds through a fixed pool of channels. One instance
// lives for the whole run (the first one made wins and survives scene loads; later copies remove
// themselves), so callers reach it through `instance` and skip the sound when it is empty.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Assets/Scripts/ScriptsGlobal/RunState.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Routine.h"

namespace qarvel {

class SoundManager : public qe::Component {
public:
    // The volume a player who never touched the slider hears.
    static constexpr float kDefaultVolume = 0.7f;

    // Kept in the run state, which forgets it with the rest of the run.
    static inline SoundManager*& instance = runState.soundManager;

    // Effects play only while this is on; the settings panel switches it with the slider.
    bool soundOn = true;
    // The master volume; callers without a volume of their own pass it to Play.
    float volume = kDefaultVolume;
    // Name each clip after its asset name (then soundNames is filled from the clips).
    bool useFilenameAsSoundName = true;
    std::vector<std::string> soundNames;
    std::vector<std::shared_ptr<const qe::AudioClip>> sounds;
    // When set, gives `sounds` as the manager wakes: a scene is built while its clips may still be
    // in the making on another thread, and only the manager that keeps the single instance needs them.
    std::function<std::vector<std::shared_ptr<const qe::AudioClip>>()> takeSounds;
    std::map<std::string, std::shared_ptr<const qe::AudioClip>> soundMap;
    // Plays of each sound whose clip has not yet run out.
    std::map<std::string, int> currentlyPlayingCount;
    // A sound may overlap itself up to this many times plus one.
    int maxSimlutSfxOfOneType = 1;
    int numberOfChannels = 8;
    std::vector<qe::AudioSource*> channels;
    // The channel to try first on the next play.
    int channelIndex = 0;

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Plays a sound once. The volume sets both the channel's volume and the one-shot's scale, so the
    // voice sounds at volume squared (a gentle curve at the quiet end). Nothing happens for an unknown
    // name, with soundOn off, with too many copies of this sound playing, with every channel busy, for a
    // pitch that is not positive, or while the manager's object is inactive.
    void Play(const std::string& soundname, float playVolume, float pitch);
    void Play(const std::string& soundname, float playVolume);
    // At the manager's own volume.
    void Play(const std::string& soundname);

    void incrementChannelIndex();
    // Counts one play of the sound down once its clip has had time to run out (in game time, so a
    // pause holds it; a play made while paused counts down at once).
    qe::Routine decrementPlayCountInFuture(std::string soundname);

private:
    void ApplyStoredVolume();
    void BuildNameMap();
    void BuildChannels();

    bool storedVolumeApplied = false;
};

// The click every button plays first: "click" at 0.55, pitch 1, when a sound manager exists.
void ClickSound();

}  // namespace qarvel
