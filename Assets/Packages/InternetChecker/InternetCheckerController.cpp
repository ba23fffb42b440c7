/*
 * Runs the connectivity probe as one coroutine at a time and hides the overlay once a request
 * succeeds. Awake and each focus change go through Restart, which raises currentRoutine, so an
 * older ProbeRoutine finds its own number out of date and ends without touching the overlay or the
 * shared index. Awake has to fill and shuffle the address list before Restart, because the routine
 * walks websitesShuffledList by websiteIdxCounter.
 */
#include "Assets/Packages/InternetChecker/InternetCheckerController.h"

#include <utility>

#include "Assets/Packages/InternetChecker/InternetCheckerManager.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Net/WebClient.h"

namespace qarvel {

namespace {
constexpr float kFirstProbeDelay = 1;
constexpr float kBetweenProbes = 2;
constexpr float kAfterAFullRound = 5;  // then the usual 2: seven seconds after the last address
}  // namespace

void InternetCheckerController::Awake() {
    // A second copy returns before created is set, so a focus change that still reaches it starts
    // no probe.
    if (InternetCheckerControllerCreated) {
        qe::Destroy(gameObject);
        return;
    }
    engine().scenes.DontDestroyOnLoad(gameObject);
    InternetCheckerControllerCreated = true;
    created = true;
    websitesList = runState.probeAddresses;
    ShuffleWebsites();
    CheckInternetConnection();
    Restart(true);
}

void InternetCheckerController::ShuffleWebsites() {
    websitesShuffledList = websitesList;
    const int count = static_cast<int>(websitesShuffledList.size());
    for (int i = 0; i < count; ++i) {
        // The pick runs from i on, so entries already placed are not moved again.
        std::swap(websitesShuffledList[static_cast<size_t>(i)],
                  websitesShuffledList[static_cast<size_t>(engine().random.Range(i, count))]);
    }
}

void InternetCheckerController::CheckInternetConnection() {
    ++currentRoutine;
    routineRunning = false;
}

void InternetCheckerController::StopProcesses() {
    CheckInternetConnection();
    websiteIdxCounter = 0;
    webRequesting = true;
}

void InternetCheckerController::OnApplicationFocus(bool hasFocus) {
    if (created) {
        Restart(hasFocus);
    }
}

void InternetCheckerController::Restart(bool gained) {
    StopProcesses();
    if (gained) {
        if (internetCheckerManagerObjs) {
            internetCheckerManagerObjs->SetActive(true);
        }
        routineRunning = true;
        StartCoroutine(ProbeRoutine());
    }
    // Done on a loss of focus too, so either change sets the message's timer back to zero.
    if (internetCheckerManagerReference) {
        internetCheckerManagerReference->ResetInternetCheckerManager();
    }
}

qe::Routine InternetCheckerController::ProbeRoutine() {
    const int mine = currentRoutine;
    auto stale = [this, mine] { return mine != currentRoutine; };
    co_await qe::EndOfFrame{};
    co_await qe::WaitForSecondsRealtime{kFirstProbeDelay};
    while (webRequesting && !stale()) {
        if (websitesShuffledList.empty()) {
            co_return;  // nothing to probe: the overlay stays, as with no network
        }
        const std::string& address = websitesShuffledList[static_cast<size_t>(websiteIdxCounter)];
        std::shared_ptr<qe::WebRequest> probe = engine().web().GetStatus(address);
        co_await probe;
        // Focus may have changed while the request was out; an old answer must not hide the
        // overlay that a newer routine relies on.
        if (stale()) {
            co_return;
        }
        if (probe->Succeeded()) {
            webRequesting = false;
            break;
        }
        // With three addresses, failures at 0 and 1 wait 2 seconds each; a failure at 2 goes back
        // to 0 and waits 5 + 2.
        if (++websiteIdxCounter >= static_cast<int>(websitesShuffledList.size())) {
            websiteIdxCounter = 0;
            co_await qe::WaitForSecondsRealtime{kAfterAFullRound};
        }
        co_await qe::WaitForSecondsRealtime{kBetweenProbes};
    }
    if (stale()) {
        co_return;
    }
    if (internetCheckerManagerObjs) {
        internetCheckerManagerObjs->SetActive(false);
    }
    co_await qe::NextFrame{};
}

}  // namespace qarvel
