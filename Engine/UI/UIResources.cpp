/*
 * Makes fonts, the text cache, icons and corner discs on first request and hands out the kept copy
 * afterwards. Texts goes through Fonts, which settles once whether the library comes from the
 * source or is owned here. Icons and discs are keyed by pixel size, and a full map is emptied
 * whole before the next picture is added; a texture already handed out lives on through its shared
 * pointer.
 */
#include "Engine/UI/UIResources.h"

#include "Engine/Render/Procedural/Canvas.h"
#include "Engine/Render/Texture.h"

namespace qe {

UIResources::UIResources(FontSource fontSource) : source(std::move(fontSource)) {}

UIResources::~UIResources() = default;

FontLibrary& UIResources::Fonts() {
    if (!fonts) {
        if (source) {
            // Only the address is kept, so the source's library must outlive this object.
            fonts = &source();
        } else {
            ownFonts = std::make_unique<FontLibrary>();
            fonts = ownFonts.get();
        }
    }
    return *fonts;
}

TextCache& UIResources::Texts() {
    if (!texts) texts = std::make_unique<TextCache>(Fonts());
    return *texts;
}

std::shared_ptr<Texture> UIResources::Icon(Procedural::IconId id, int px) {
    if (px < 1 || px > Procedural::kMaxImageSide) return nullptr;
    const auto key = std::make_pair(static_cast<int>(id), px);
    if (auto it = icons.find(key); it != icons.end()) return it->second;
    if (icons.size() >= kMaxKept) icons.clear();
    auto tex = Texture::Make(Procedural::MakeIcon(id, px));
    icons.emplace(key, tex);
    return tex;
}

std::shared_ptr<Texture> UIResources::CornerTexture(int radiusPx) {
    // Half the image limit, because the disc's square is two radii wide.
    if (radiusPx < 1 || radiusPx > Procedural::kMaxImageSide / 2) return nullptr;
    if (auto it = corners.find(radiusPx); it != corners.end()) return it->second;
    if (corners.size() >= kMaxKept) corners.clear();
    const int side = 2 * radiusPx;
    // Clear pixels are white too, so filtering at the rim never pulls in a dark fringe.
    Image disc = Procedural::NewImage(side, side, Procedural::Rgba::Hex(0xFFFFFF, 0));
    const float c = static_cast<float>(radiusPx);
    Procedural::FillCircle(disc, {c, c}, c, Procedural::Rgba::Hex(0xFFFFFF));
    auto tex = Texture::Make(std::move(disc), false);
    corners.emplace(radiusPx, tex);
    return tex;
}

}  // namespace qe
