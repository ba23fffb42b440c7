/*
 * Calls the frame-rate and back-key helpers every frame, and starts a scene change as a coroutine
 * guarded by a flag.
 */
#include "Assets/Scripts/ScriptsLevelManager/LevelContr.h"

#include "Assets/Scripts/ScriptsGlobal/LoadNextScene.h"
#include "Assets/Scripts/ScriptsGlobal/SceneDuties.h"
#include "Engine/Core/Engine.h"

namespace qarvel {

void LevelContr::Update() {
    HoldFrameRate(engine(), targetFrameRate);
    BackKeyToBackground(engine());
}

void LevelContr::LoadNextScene(const std::string& sceneName, float waitDuration) {
    if (sceneChangePending) {
        return;
    }
    sceneChangePending = true;
    // The qualifier selects the free function; the bare name would find this method.
    StartCoroutine(qarvel::LoadNextScene(engine(), sceneName, waitDuration));
}

}  // namespace qarvel
