/*
 * Suspends once, then loads; the name is taken by value so the suspended routine owns it.
 */
#include "Assets/Scripts/ScriptsGlobal/LoadNextScene.h"

#include "Engine/Core/Engine.h"

namespace qarvel {

qe::Routine LoadNextScene(qe::Engine& engine, std::string sceneName, float waitDuration) {
    co_await qe::WaitForSecondsRealtime{waitDuration};
    engine.scenes.LoadScene(sceneName);
}

}  // namespace qarvel
