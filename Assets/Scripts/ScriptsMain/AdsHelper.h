#pragma once
// The game scene's ad helper: shows a paced full-screen ad at a scene start or a ball reset.
#include "Engine/Core/Component.h"

namespace qarvel {

class AdsHelper : public qe::Component {
public:
    // Shows an interstitial or a rewarded ad once the play-time pacing has armed one. Nothing is armed
    // yet in this build, so it does nothing.
    void ShowCounterAdInterstitialOrRewarded();
};

}  // namespace qarvel
