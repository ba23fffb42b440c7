#include "Assets/Scenes/GameScenes.h"

#include "Assets/Scenes/DemoScene.h"
#include "Engine/Core/Engine.h"

namespace qarvel {

void RegisterGameScenes(qe::Engine& engine) {
    engine.scenes.Register("DemoScene", BuildDemoScene);
}

std::string FirstSceneName() {
    return "DemoScene";
}

void ApplyStartOptions(const StartOptions&) {}

}  // namespace qarvel
