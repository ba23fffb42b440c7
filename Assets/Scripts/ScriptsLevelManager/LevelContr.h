#pragma once
// The menu scene's controller: holds the frame rate, sends the game to the background on the phone's
// back key, and runs the menu's one scene change (to the game scene).
#include <string>

#include "Engine/Core/Component.h"

namespace qarvel {

class LevelContr : public qe::Component {
public:
    int targetFrameRate = 60;

    void Update() override;

    // Loads `sceneName` after `waitDuration` seconds of real time. A second call while one is on its
    // way is ignored, so a quick double tap loads the scene once.
    void LoadNextScene(const std::string& sceneName, float waitDuration);
    bool SceneChangePending() const { return sceneChangePending; }

private:
    bool sceneChangePending = false;
};

}  // namespace qarvel
