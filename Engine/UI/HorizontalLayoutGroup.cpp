/*
 * Places children in a row by rewriting their RectTransforms. Apply first measures the active
 * children, then optionally resizes the group itself, and last shares out the width left over and
 * positions each child. The order matters, since the inner rectangle must come from the group's
 * final size.
 */
#include "Engine/UI/HorizontalLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Engine/Core/SceneObject.h"

namespace qe {

void HorizontalLayoutGroup::Apply(const UISpace& parent, UISpace& own, const PreferredSize& preferred) {
    struct Item {
        RectTransform* rt;
        float width, height;
    };
    std::vector<Item> items;
    for (SceneObject* child : gameObject->Children()) {
        if (!child->ActiveSelf() || child->markedForDestroy) continue;
        auto* rt = child->GetComponent<RectTransform>();
        if (!rt) continue;
        const Rect current = rt->RectIn(own.rect);
        const Vector2 size{current.width, current.height};
        const Vector2 want =
            (childControlWidth || childControlHeight) && preferred ? preferred(*child, size) : size;
        items.push_back({rt, childControlWidth ? want.x : size.x, childControlHeight ? want.y : size.y});
    }
    const float gap = std::isfinite(spacing) ? spacing : 0;
    const float gaps = items.empty() ? 0 : gap * static_cast<float>(items.size() - 1);
    float content = gaps;
    for (const Item& it : items)
        content += it.width;

    if (fitWidthToContent) {
        if (auto* self = gameObject->GetComponent<RectTransform>(); self && parent.Valid()) {
            const float width = static_cast<float>(padding.left + padding.right) + content;
            // The sizeDelta leaves out the anchors' span. With anchors 0 to 1 in a parent 400
            // wide, a wanted width of 120 gives -280, which RectIn turns back into 120.
            self->sizeDelta.x = width - (self->anchorMax.x - self->anchorMin.x) * parent.rect.width;
            own = ChildSpace(parent, *gameObject);
        }
    }

    const Rect inner{own.rect.x + static_cast<float>(padding.left),
                     own.rect.y + static_cast<float>(padding.bottom),
                     own.rect.width - static_cast<float>(padding.left + padding.right),
                     own.rect.height - static_cast<float>(padding.top + padding.bottom)};
    const Vector2 align = AnchorFraction(childAlignment);
    // Negative when the children overflow; the row then starts at the left padding and runs out to
    // the right.
    const float extra = inner.width - content;
    // Two children 100 wide with a gap of 20 in an inner width of 300 leave 80, so each slot grows
    // by 40 and the second starts at 160.
    const float share =
        childForceExpandWidth && extra > 0 && !items.empty() ? extra / static_cast<float>(items.size()) : 0;
    // Without expansion the row as a whole is aligned; with it, each child within its widened slot.
    float x = inner.x + (share > 0 ? 0 : std::max(0.0f, extra) * align.x);
    for (Item& it : items) {
        float slot = it.width;
        if (share > 0) {
            slot += share;
            if (childControlWidth) it.width = slot;
        }
        float h = it.height;
        if (childControlHeight && childForceExpandHeight) h = inner.height;
        const float left = x + (slot - it.width) * align.x;
        const float bottom = inner.y + (inner.height - h) * align.y;
        RectTransform& rt = *it.rt;
        // Equal anchors make sizeDelta the full size, so a child that was stretched keeps the
        // width and height chosen here.
        rt.anchorMin = rt.anchorMax = {0, 0};
        rt.sizeDelta = {it.width, h};
        // Anchored at the group's bottom-left corner, so the offset is from there.
        rt.anchoredPosition = {left - own.rect.x + rt.pivot.x * it.width,
                               bottom - own.rect.y + rt.pivot.y * h};
        x += slot + gap;
    }
}

}  // namespace qe
