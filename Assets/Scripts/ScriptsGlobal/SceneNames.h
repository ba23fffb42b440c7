#pragma once
// Every scene name of the game, spelled once.
namespace qarvel::SceneNames {

inline constexpr const char* HouseAds = "HouseAds";      // the first scene: the maker's other games
inline constexpr const char* Initialize = "Initialize";  // the start-up scene
inline constexpr const char* MainScene = "MainScene";
inline constexpr const char* LevelManager = "LevelManager";
inline constexpr const char* Pack1Completed = "Pack1Completed";
inline constexpr const char* Pack2Completed = "Pack2Completed";
// Development scenes, reached only with --scene.
inline constexpr const char* DemoScene = "DemoScene";
inline constexpr const char* UIDemo = "UIDemo";

}  // namespace qarvel::SceneNames
