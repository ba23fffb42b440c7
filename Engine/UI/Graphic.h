#pragma once
// Something an interface element draws: an image or a text. It has a colour, may catch presses
// (raycastTarget) and carries the tint a button or slider gives it for its pressed or disabled look.
#include <cstdint>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/MathTypes.h"
#include "Engine/UI/RectTransform.h"

namespace qe {

class UIPainter;
class UIResources;

// What a graphic needs to draw itself this frame.
struct UIDrawContext {
    UIPainter& painter;
    UIResources& resources;
    UISpace space;    // the element's rectangle and its mapping to screen pixels
    float alpha = 1;  // the canvas groups above it, multiplied
};

class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;
    // Set by the button or slider that uses this graphic; multiplies the colour.
    Color tint{1, 1, 1, 1};

    // The colour drawn: colour times tint, with the groups' alpha.
    Color DrawColor(float groupAlpha) const {
        return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * groupAlpha};
    }
    virtual void Draw(UIDrawContext& context) = 0;
    // Appends what the picture depends on beyond its place, colour and group alpha (the interface
    // stamps those itself); false when it cannot say, and then every frame is drawn.
    virtual bool AppendStamp(std::vector<std::uint64_t>& /*stamp*/) const { return false; }
};

}  // namespace qe
