#pragma once
// The sound manager's object with the game's named sounds. Every scene adds it; the first one made in
// a run keeps the single instance and the copies of later scenes remove themselves.
namespace qe {
class Scene;
class SceneObject;
}  // namespace qe

namespace qarvel {

namespace SoundManagerSettings {
// Enough for a star chime, the applause, the whistle and a few clicks at once.
inline constexpr int numberOfChannels = 8;
// Up to three copies of one sound: the star chimes of one reveal overlap at most two at a time, and a
// burst of button taps stays a few ticks rather than a rattle.
inline constexpr int maxSimlutSfxOfOneType = 2;
// The clips, by the names the game plays them with.
inline constexpr const char* soundClips[] = {"click", "collect", "clap", "whistle"};
}  // namespace SoundManagerSettings

qe::SceneObject* AddSoundManager(qe::Scene& scene);

}  // namespace qarvel
