#pragma once
// The two duties the scene controllers share each frame: hold the frame rate they ask for, and on the
// phone let the back key send the game to the background (it never quits or changes scene there).
#include "Engine/Core/Engine.h"

namespace qarvel {

inline void HoldFrameRate(qe::Engine& engine, int targetFrameRate) {
    if (engine.time.targetFrameRate != targetFrameRate) {
        engine.time.targetFrameRate = targetFrameRate;
    }
}

inline void BackKeyToBackground(qe::Engine& engine) {
    if (engine.isAndroid && engine.input.GetKeyDown(qe::KeyCode::Escape) && engine.onMoveToBackground) {
        engine.onMoveToBackground();
    }
}

}  // namespace qarvel
