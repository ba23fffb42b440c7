#pragma once
// Gives an image one colour of a list, picked at random each time it is shown.
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/MathTypes.h"

namespace qe {
class UIImage;
}

namespace qarvel {

class ColorChangeOnce : public qe::Component {
public:
    qe::UIImage* imageColor = nullptr;
    std::vector<qe::Color> colors;
    int rndColorIdx = 0;

    void OnEnable() override;
};

}  // namespace qarvel
