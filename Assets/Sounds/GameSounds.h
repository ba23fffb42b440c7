#pragma once
// The game's sounds, made in code at start-up. Each clip is mono at the requested rate, named as the
// game plays it, and finished alike: a clean attack, no click at either end, set to the loudness it is
// meant to be heard at, peaks below full scale.
#include <memory>
#include <string>
#include <vector>

#include "Engine/Audio/AudioClip.h"

namespace qarvel {

using ClipPtr = std::shared_ptr<const qe::AudioClip>;

// Rates the sounds are made at; any other rate gives null.
inline constexpr int kMinSoundRate = 8000;
inline constexpr int kMaxSoundRate = 192000;

ClipPtr MakeClickSound(int rate);           // "click": a soft tick for buttons
ClipPtr MakeCollectSound(int rate);         // "collect": a bright rising chime, one per star
ClipPtr MakeClapSound(int rate);            // "clap": a few people clapping
ClipPtr MakeWhistleSound(int rate);         // "whistle": a referee's pea whistle, short-short-long
ClipPtr MakeBallStrokeSound(int rate);      // "ballStroke": the wooden tock of a shot
ClipPtr MakeBallHitSound(int rate);         // "ballHit": the dull thud of a landing
ClipPtr MakeFirstStrokePosSound(int rate);  // "firstStrokePos": the soft whoosh of a reset

// How loud a sound is meant to be heard: its loudness (RMS of its loudest 400 ms, in dBFS) plus the
// gain of the volume the game plays it at.
struct SoundLevel {
    const char* name;
    float playVolume;
    float heardDb;
};
const std::vector<SoundLevel>& GameSoundLevels();

// The names above, in a fixed order.
const std::vector<std::string>& GameSoundNames();
// One sound by name; null for an unknown name or a rate out of range.
ClipPtr MakeGameSound(const std::string& name, int rate);
// The same sound, made once per name and rate for the whole process and shared after that (clips never
// change, and every scene load asks for them again).
ClipPtr GameSound(const std::string& name, int rate);
// Every sound, in GameSoundNames() order; empty for a rate out of range.
std::vector<ClipPtr> MakeGameSounds(int rate);

}  // namespace qarvel
