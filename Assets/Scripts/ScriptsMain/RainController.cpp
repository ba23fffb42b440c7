/*
 * Start sets up the course's look once, from posLvl. Update does nothing until lightningFlash is
 * set, which Start does for the storm course.
 */
#include "Assets/Scripts/ScriptsMain/RainController.h"

#include "Assets/Scripts/ScriptsMain/GameController.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/SceneObject.h"

namespace qarvel {

void RainController::Start() {
    if (!gameController) return;
    // Positions 46 to 50 give 0 to 4: 47 to 49 get the second rain layer and 48 the storm.
    const int idx = gameController->posLvl - kFirstRainPosition;
    if (idx < 0 || idx > 4) return;
    ChangeBallPositionColor(idx);
    // The middle three courses pour harder; the middle one of all has the storm.
    if (fxRain2) fxRain2->SetActive(idx >= 1 && idx <= 3);
    if (idx == 2) {
        lightningFlash = true;
        if (thunderObj) thunderObj->SetActive(true);
    }
}

void RainController::Update() {
    if (!lightningFlash) return;
    const float now = static_cast<float>(engine().time.time);
    if (now - lightningLastTime > lightningMinTime) {
        const float r = engine().random.Value();
        // With a threshold of 0.9, a draw of 0.95 lights the quad and 0.5 switches it off.
        if (lightningQuad) lightningQuad->SetActive(r > lightningThreshold);
        lightningLastTime = now;
    }
}

void RainController::ChangeBallPositionColor(int idx) {
    if (idx < 0 || idx >= static_cast<int>(backgrColors.size())) return;
    const qe::Color sky = backgrColors[static_cast<size_t>(idx)];
    GameController::ApplySkyColour(camMain, showBallPositionSquare, sky);
    if (gameController) gameController->MatchGroundToSky(sky);
}

}  // namespace qarvel
