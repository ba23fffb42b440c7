#pragma once
// Sends the application to the background without quitting (the phone's back key on the top screen).
// The desktop backend hands in a handler that minimises its window; on Android the current activity is
// moved to the back of its task.
#include <functional>

namespace qe {

// True in the Android build, where the back key sends the game to the background.
constexpr bool IsAndroidBuild() {
#ifdef QARVEL_ANDROID
    return true;
#else
    return false;
#endif
}

class AppWindowControl {
public:
    // The handler answers whether the app went to the background. An empty handler clears it.
    void SetSendToBackgroundHandler(std::function<bool()> handler);

    // Android: the activity's moveTaskToBack(true). Elsewhere: the handler, or false when none is set.
    bool SendToBackground();

    // How often the game asked, whatever the outcome (for headless runs and tests).
    int SendToBackgroundRequests() const { return requests; }

private:
    std::function<bool()> sendToBackground;
    int requests = 0;
};

}  // namespace qe
