#pragma once
// Scene names the game loads by name.
namespace qarvel::SceneNames {

inline constexpr const char* MainScene = "MainScene";
inline constexpr const char* LevelManager = "LevelManager";
inline constexpr const char* Pack1Completed = "Pack1Completed";
inline constexpr const char* Pack2Completed = "Pack2Completed";

}  // namespace qarvel::SceneNames
