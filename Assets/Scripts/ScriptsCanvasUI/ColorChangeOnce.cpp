/*
 * Draws a new index on each enabling and colours the image with it; an empty list leaves both
 * untouched.
 */
#include "Assets/Scripts/ScriptsCanvasUI/ColorChangeOnce.h"

#include "Engine/Core/Engine.h"
#include "Engine/UI/UIImage.h"

namespace qarvel {

void ColorChangeOnce::OnEnable() {
    if (colors.empty()) return;
    rndColorIdx = engine().random.Range(0, static_cast<int>(colors.size()));
    if (imageColor) imageColor->color = colors[static_cast<size_t>(rndColorIdx)];
}

}  // namespace qarvel
