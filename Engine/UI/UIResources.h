#pragma once
// The pictures the interface makes for itself and reuses: rendered captions (through the text cache),
// icons at the pixel sizes they are drawn at, and the corner discs of rounded rectangles. One per
// interface system; the fonts may be shared between systems (tests open them once per run).
#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "Engine/Render/Procedural/Icons.h"
#include "Engine/UI/Text/FontLibrary.h"
#include "Engine/UI/Text/TextCache.h"

namespace qe {

class Texture;

class UIResources {
public:
    using FontSource = std::function<FontLibrary&()>;
    // Without a source the fonts are opened on first use and owned here.
    explicit UIResources(FontSource fonts = nullptr);
    ~UIResources();
    UIResources(const UIResources&) = delete;
    UIResources& operator=(const UIResources&) = delete;

    FontLibrary& Fonts();
    TextCache& Texts();
    // A white icon, px pixels square.
    std::shared_ptr<Texture> Icon(Procedural::IconId id, int px);
    // A white anti-aliased disc of this radius filling its square.
    std::shared_ptr<Texture> CornerTexture(int radiusPx);

    // Pictures kept per kind before the oldest sizes are let go (screen size changes make new ones).
    static constexpr std::size_t kMaxKept = 96;

private:
    FontSource source;
    std::unique_ptr<FontLibrary> ownFonts;
    FontLibrary* fonts = nullptr;
    std::unique_ptr<TextCache> texts;
    std::map<std::pair<int, int>, std::shared_ptr<Texture>> icons;
    std::map<int, std::shared_ptr<Texture>> corners;
};

}  // namespace qe
