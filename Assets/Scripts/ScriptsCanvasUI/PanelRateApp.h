#pragma once
// The rate prompt: the banners step aside while it shows; its close button hides it.
#include "Engine/Core/Component.h"

namespace qarvel {

class PanelRateApp : public qe::Component {
public:
    void OnEnable() override;
    void ButtonClosePanelRateApp();
};

}  // namespace qarvel
