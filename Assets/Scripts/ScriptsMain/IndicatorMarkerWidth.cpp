#include "Assets/Scripts/ScriptsMain/IndicatorMarkerWidth.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/SceneObject.h"

namespace qarvel {

void IndicatorMarkerWidth::Fit() {
    qe::Transform& t = transform();
    const float parent = t.Parent() ? std::abs(t.Parent()->LossyScale().x) : 1.0f;
    const float wanted = std::clamp(parent, minWidthScale, maxWidthScale);
    // A parent of no width hides nothing by itself: its object is switched off then.
    t.localScale.x = parent > 0 ? wanted / parent : 0;
}

}  // namespace qarvel
