#pragma once
// Checks for a working internet connection when the app starts and whenever it comes back to the
// foreground: shows the connectivity overlay and probes a few public web sites in a shuffled order
// until one answers. One controller a run; it survives scene loads, later copies remove themselves.
#include <memory>
#include <string>
#include <vector>

#include "Assets/Scripts/ScriptsGlobal/RunState.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Routine.h"

namespace qe {
class SceneObject;
}

namespace qarvel {

class InternetCheckerManager;

class InternetCheckerController : public qe::Component {
public:
    static inline bool& InternetCheckerControllerCreated = runState.internetCheckerControllerCreated;

    InternetCheckerManager* internetCheckerManagerReference = nullptr;
    qe::SceneObject* internetCheckerManagerObjs = nullptr;  // the connectivity overlay
    std::vector<std::string> websitesList;
    std::vector<std::string> websitesShuffledList;
    int websiteIdxCounter = 0;
    bool webRequesting = true;

    void Awake() override;
    void OnApplicationFocus(bool hasFocus) override;

    void ShuffleWebsites();
    // Makes a new probe routine (it starts on the next focus gain).
    void CheckInternetConnection();
    void StopProcesses();

private:
    qe::Routine ProbeRoutine();
    // Stops the running probe, makes a new one; on a gain shows the overlay and starts it.
    void Restart(bool gained);

    bool created = false;
    bool routineRunning = false;
    // Each probe routine has a number; a routine that is no longer the current one ends at its next
    // step (the engine stops routines with their object only).
    int currentRoutine = 0;
};

}  // namespace qarvel
