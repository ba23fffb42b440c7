#pragma once
// The share prompt: the banners step aside while it shows; its close button hides it.
#include "Engine/Core/Component.h"

namespace qarvel {

class PanelShare : public qe::Component {
public:
    void OnEnable() override;
    void ButtonClosePanelShare();
};

}  // namespace qarvel
