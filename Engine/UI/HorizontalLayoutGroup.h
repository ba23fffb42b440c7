#pragma once
// Lays its active children out in a row, left to right, inside its rectangle less the padding, with
// `spacing` between them. It can size the children (their preferred width, e.g. a caption's, and the
// full inner height) and, with fitWidthToContent, size itself to its content plus padding, as a
// button whose caption changes does. Children's anchors and sizes are driven by the group.
#include <functional>

#include "Engine/Core/Component.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIGeometry.h"

namespace qe {

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
};

class HorizontalLayoutGroup : public Component {
public:
    RectOffset padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool fitWidthToContent = false;

    // A child's preferred size in canvas units.
    using PreferredSize = std::function<Vector2(SceneObject& child, Vector2 currentSize)>;
    // Lays the children out. `parent` is the space this group's object sits in; `own` is its space,
    // updated when the group resizes itself.
    void Apply(const UISpace& parent, UISpace& own, const PreferredSize& preferred);
};

}  // namespace qe
