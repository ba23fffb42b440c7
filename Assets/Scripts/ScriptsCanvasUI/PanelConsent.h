#pragma once
// The ad-consent question: may ads be personalised? The tick moves as soon as a finger goes down on a
// choice; only a completed press stores the answer (flushed at once) and closes the panel. The ad
// manager reads the answer with its next ad request.
#include "Engine/Core/Component.h"

namespace qe {
class SceneObject;
}

namespace qarvel {

class PanelConsent : public qe::Component {
public:
    qe::SceneObject* radioButtonNoObj = nullptr;
    qe::SceneObject* radioButtonYesObj = nullptr;

    void OnEnable() override;

    void ButtonConsentYesPointerDown();
    void ButtonConsentNoPointerDown();
    void ButtonConsent(bool consentYesNo);

private:
    void Tick(bool yes);
};

}  // namespace qarvel
