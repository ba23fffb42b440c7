#pragma once
// The engine's clocks for one frame. Game time follows timeScale; real time does not.

namespace qe {

struct Time {
    float timeScale = 1.0f;
    float deltaTime = 0;          // unscaledDeltaTime x timeScale
    float unscaledDeltaTime = 0;  // real frame time, clamped to maximumDeltaTime
    double time = 0;              // game seconds since start
    double realtimeSinceStartup = 0;
    float fixedDeltaTime = 0.02f;  // one physics step of game time
    float maximumDeltaTime = 1.0f / 3.0f;
    long long frameCount = 0;
    int targetFrameRate = -1;  // -1: the backend's default pacing
    bool inFixedStep = false;
    double fixedTime = 0;
};

}  // namespace qe
