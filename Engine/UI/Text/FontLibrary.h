#pragma once
// Turns a UTF-8 caption into an RGBA picture: one engine-wide owner of the text library and the open
// fonts. Characters fall back through a chain of typefaces, each run is shaped with its script and
// direction, and runs sit side by side on a common baseline. Used on the frame-loop thread only.
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Image.h"
#include "Engine/UI/Text/FontChain.h"
#include "Engine/UI/Text/TextStyle.h"

namespace qe {

// One shaped piece of a laid-out line, as reported by FontLibrary::Lines.
struct TextRun {
    std::string font;  // face name from the chain
    std::string text;  // UTF-8 in the order it is shaped: reading order, so reversed for right-to-left runs
    bool rightToLeft = false;
    std::string script;  // ISO 15924 tag handed to the shaper
};

class FontLibrary {
public:
    FontLibrary();  // the system's Noto and Droid fonts (DefaultFontChain)
    explicit FontLibrary(const std::vector<FontFaceEntry>& chain);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // At least one face of the chain could be opened; without one every picture is empty.
    bool Available() const;
    // Names of the faces that open, in fallback order (opens every face of the chain to find out).
    std::vector<std::string> Faces() const;
    // Names of the faces opened so far: faces open when a text first needs them.
    std::vector<std::string> OpenedFaces() const;
    // Some face of the chain that may serve this character has a glyph for it.
    bool Provides(char32_t cp) const;

    // A picture as tall as its lines and as wide as the widest, plus the outline on every side.
    // Right-to-left text is expected in visual order and is drawn as given. Empty text, a size
    // under half a pixel or no font at all give an empty picture.
    Image Render(const std::string& utf8, const TextStyle& style);
    // The size Render gives, always exactly. Runs are still shaped and drawn, since the line box
    // follows their ink where it leaves the first face's box; only the compositing is skipped.
    // Callers that measure every frame should go through TextCache instead.
    TextSize Measure(const std::string& utf8, const TextStyle& style);
    // The lines after breaking and wrapping, each as its runs: which face, script and direction
    // draws what.
    std::vector<std::vector<TextRun>> Lines(const std::string& utf8, const TextStyle& style);

    // Upper bounds that keep hostile input from exhausting memory.
    static constexpr int kMaxPictureSide = 8192;
    static constexpr long long kMaxPicturePixels = 16LL * 1024 * 1024;
    static constexpr size_t kMaxTextLength = 16384;  // characters; longer text is cut

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace qe
