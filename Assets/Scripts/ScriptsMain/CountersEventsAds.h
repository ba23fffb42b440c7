#pragma once
// Counts play time (game time, so a pause holds it) and raises the pacing flag every 90 seconds: an
// interstitial is then offered at the next scene start, ball reset or endless restart.
#include "Engine/Core/Component.h"

namespace qarvel {

class CountersEventsAds : public qe::Component {
public:
    float timeCounterSecondsMax = 90;

    void Start() override;
    void Update() override;

    void SetTimerMaxSeconds();
    // Puts the limit back to 90 and clamps the shared counter to 0..100, however it got outside.
    void ProtectValues();
    // Restarts the count and raises the pacing flag.
    void DoEvent();
};

}  // namespace qarvel
