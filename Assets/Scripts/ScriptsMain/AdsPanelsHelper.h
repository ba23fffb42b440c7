#pragma once
// While play is interrupted (the course-completed panel, the pause menu) the game scene shows
// advertising, alternating between two layouts each time it is asked: the medium-rectangle banner
// alone, or the adaptive banner with the area of the game's own promotion buttons.
#include "Engine/Core/Component.h"

namespace qe {
class SceneObject;
}

namespace qarvel {

class AdsPanelsHelper : public qe::Component {
public:
    // The area of the promotion buttons; may be absent.
    qe::SceneObject* houseAdsContrObj = nullptr;

    // True: the next layout (no banner while a paced full-screen ad is due). False: every banner
    // and the promotion area go.
    void ShowBannerHouseAd(bool showHide);
};

}  // namespace qarvel
