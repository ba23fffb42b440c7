#pragma once
// The one way the game changes scene: wait a little real time (so a change also happens while the
// game is paused, and a button's click is heard first), then load the scene by name. Start it on the
// component that asks for the change; it ends with that component.
#include <string>

#include "Engine/Core/Routine.h"

namespace qe {
class Engine;
}

namespace qarvel {

// Every scene change of the game waits this long, in real time.
inline constexpr float kSceneChangeDelay = 0.1f;

qe::Routine LoadNextScene(qe::Engine& engine, std::string sceneName, float waitDuration);

}  // namespace qarvel
