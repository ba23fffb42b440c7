#pragma once
// An element's picture: a sprite stretched over the rectangle (or fitted inside it, keeping its
// shape), a procedural icon centred in it, or, with neither, a flat rectangle with rounded corners.
// All of it is multiplied by the colour. An enabled Outline on the same object draws the shape again
// in its colour, grown by the outline's width, underneath.
#include <memory>
#include <optional>

#include "Engine/Render/Procedural/Icons.h"
#include "Engine/Render/Texture.h"
#include "Engine/UI/Graphic.h"

namespace qe {

class UIImage : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;
    bool preserveAspect = false;
    std::optional<Procedural::IconId> icon;
    // For the flat rectangle, in canvas units.
    float cornerRadius = 0;

    void Draw(UIDrawContext& context) override;
    bool AppendStamp(std::vector<std::uint64_t>& stamp) const override;
};

// The largest rectangle of this aspect (width / height) centred inside `box`.
Rect FitInside(const Rect& box, float aspect);

}  // namespace qe
