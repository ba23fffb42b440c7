#include "Assets/Scenes/GameScenes.h"

#include "Assets/Scenes/DemoScene.h"
#include "Assets/Scenes/UIDemoScene.h"
#include "Engine/Core/Engine.h"

namespace qarvel {

void RegisterGameScenes(qe::Engine& engine) {
    engine.scenes.Register("DemoScene", BuildDemoScene);
    engine.scenes.Register("UIDemo", BuildUIDemoScene);
}

std::string FirstSceneName() {
    return "DemoScene";
}

void ApplyStartOptions(const StartOptions&) {}

}  // namespace qarvel
