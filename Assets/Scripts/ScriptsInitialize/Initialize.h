#pragma once
// The start-up scene's controller: makes sure the progress string exists, then after a second goes
// on to the training run (the first four courses, on the very first start) or to the course menu.
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Routine.h"

namespace qarvel {

class Initialize : public qe::Component {
public:
    static constexpr float kNextSceneDelay = 1.0f;  // game time, from the scene's start

    int targetFrameRate = 60;

    Initialize();

    void Awake() override;
    void Start() override;
    void Update() override;

    // Chooses the next scene (scheduled by name one second after the start).
    void NextScene();
};

}  // namespace qarvel
