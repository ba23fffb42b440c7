#pragma once
// Starts the engine headless on a scene and a screen size, as a new run of the game (its run state
// reset), and drives it as a player would: presses, drags and releases at screen or world points,
// runs frames on the virtual clock, and reads back the components and the stored keys. Tests, tools
// and benchmarks all play the game through it.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "Assets/Scripts/ScriptsGlobal/RunState.h"
#include "Engine/Backend/Headless/HeadlessBackend.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/MathTypes.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/UI/UISystem.h"

namespace qe {

// The start of a run as every test gets it: the game's usual start values, but offline. Its online
// addresses point at a loopback port nothing listens on, and the first scene finds a connectivity
// checker already made, so no overlay covers the game (checker tests clear that flag).
qarvel::RunState OfflineRunState();

class GameDriver {
public:
    using Registrar = std::function<void(Engine&)>;
    explicit GameDriver(int width = 1920, int height = 1080, std::uint32_t seed = 1,
                        const Registrar& registrar = nullptr);
    ~GameDriver();

    Engine engine;
    HeadlessBackend backend;
    // The interface, as the game's host makes it; the fonts are opened once per test run, on first use.
    UISystem ui;
    PlayerPrefs& prefs() { return engine.prefs(); }
    std::filesystem::path dataDir;

    // Loads a scene at once, as the first scene of a run.
    void Load(const std::string& sceneName);
    void RunFrames(int frames) { backend.RunFrames(frames); }
    void RunSeconds(double seconds);
    // Runs until the condition holds, at most maxFrames; says whether it held.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames = 6000);

    // The primary pointer at screen pixels (origin bottom-left).
    void PressScreen(Vector2 p);
    void MoveScreen(Vector2 p);
    void ReleaseScreen(Vector2 p);
    // The same at world points, through the main camera.
    Vector2 WorldToScreen(Vector2 world) const;
    void PressWorld(Vector2 w) { PressScreen(WorldToScreen(w)); }
    void MoveWorld(Vector2 w) { MoveScreen(WorldToScreen(w)); }
    void ReleaseWorld(Vector2 w) { ReleaseScreen(WorldToScreen(w)); }
    // Press, move in `steps` frames, release: a whole drag.
    void DragWorld(Vector2 from, Vector2 to, int steps = 6);
    void TapScreen(Vector2 p);
    void BackKey();

    SceneObject* Object(const std::string& name) const { return engine.scenes.Find(name); }
    template <typename T>
    T* Find() const {
        for (SceneObject* o : engine.scenes.AllObjects())
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    // Closes and reopens the store, as a restart of the application does.
    void ReopenStore();
};

}  // namespace qe
