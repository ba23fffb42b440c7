/*
 * Adds up game time in a static counter, which therefore carries over from scene to scene. At 90
 * seconds it resets the counter and raises the shared flag that an ad is due; nothing here shows
 * the ad or lowers the flag.
 */
#include "Assets/Scripts/ScriptsMain/CountersEventsAds.h"

#include <algorithm>
#include <cmath>

#include "Assets/Scripts/ScriptsGlobal/GlobalStaticVariables.h"
#include "Engine/Core/Engine.h"

namespace qarvel {

namespace {
constexpr float kSecondsBetweenAds = 90;
}

void CountersEventsAds::Start() {
    ProtectValues();
}

void CountersEventsAds::Update() {
    ProtectValues();
    GlobalStaticVariables::timeCounterSeconds += engine().time.deltaTime;
    if (GlobalStaticVariables::timeCounterSeconds >= timeCounterSecondsMax) {
        DoEvent();
    }
}

void CountersEventsAds::SetTimerMaxSeconds() {
    timeCounterSecondsMax = kSecondsBetweenAds;
}

void CountersEventsAds::ProtectValues() {
    // Overwrites any other limit on each update, so 90 seconds applies and the counter is kept
    // within 0 to 100.
    timeCounterSecondsMax = kSecondsBetweenAds;
    float& counter = GlobalStaticVariables::timeCounterSeconds;
    // A counter that is not a number would never reach the limit again.
    counter = std::isnan(counter) ? 0.0f : std::clamp(counter, 0.0f, timeCounterSecondsMax + 10);
}

void CountersEventsAds::DoEvent() {
    GlobalStaticVariables::timeCounterSeconds = 0;
    GlobalStaticVariables::timeToShowInterstitialAdOrRewardedAd = true;
}

}  // namespace qarvel
