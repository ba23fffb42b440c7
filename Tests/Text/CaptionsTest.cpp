// Every localized caption of the game draws legibly: real glyphs only, the right number of lines,
// and right-to-left captions shaped in reading order.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include "Engine/UI/Text/FontChain.h"
#include "Tests/Text/Captions.h"
#include "Tests/Text/TextTestSupport.h"

namespace qarvel_text_tests {
namespace {

using qe::text::DecodeUtf8;

// Gives the text in the order the game passes it to the font library: flagged captions are
// reversed first, the others go unchanged.
std::string Shown(const Caption& caption) {
    return caption.reversedForDisplay ? ReversedForDisplay(caption.text) : std::string(caption.text);
}

// The chain's faces opened straight from their files, to check glyph coverage independently of the
// library's own run splitting.
class ChainFaces {
public:
    // Keeps the first regular file that opens for each entry of the chain and leaves out entries
    // with none. The size 16 has no effect on the result, since the tests ask only which glyphs
    // exist. SDL_ttf counts its initialisations, so this one and the TTF_Quit below form a pair.
    ChainFaces() {
        TTF_Init();
        for (const qe::FontFaceEntry& faceEntry : qe::DefaultFontChain()) {
            for (const std::string& path : faceEntry.regularPaths) {
                if (TTF_Font* font = TTF_OpenFont(path.c_str(), 16)) {
                    faces[faceEntry.name] = font;
                    break;
                }
            }
        }
    }
    ~ChainFaces() {
        // Fonts have to be closed while SDL_ttf is still initialised, so this comes before
        // TTF_Quit.
        for (auto& [name, font] : faces)
            TTF_CloseFont(font);
        TTF_Quit();
    }
    TTF_Font* Find(const std::string& name) const {
        auto it = faces.find(name);
        return it == faces.end() ? nullptr : it->second;
    }

private:
    std::map<std::string, TTF_Font*> faces;
};

TEST(Captions, EveryCaptionIsDrawnWithRealGlyphsOnly) {
    qe::FontLibrary& fonts = SharedFonts();
    ASSERT_TRUE(fonts.Available());
    ChainFaces faces;
    for (const Caption& caption : AllCaptions()) {
        SCOPED_TRACE(std::string(caption.language) + " " + caption.label + ": " + caption.text);
        const std::string shown = Shown(caption);
        for (char32_t cp : DecodeUtf8(shown)) {
            // Line breaks and spaces leave no ink, so no font is required to have them.
            if (cp == '\n' || qe::text::IsSpace(cp)) continue;
            EXPECT_TRUE(fonts.Provides(cp)) << "no font has U+" << std::hex << static_cast<unsigned>(cp);
        }
        // Each run is drawn by a face that really has each of its characters: no box glyphs.
        for (const auto& line : fonts.Lines(shown, qe::TextStyle{})) {
            for (const qe::TextRun& run : line) {
                TTF_Font* face = faces.Find(run.font);
                // Stops before a null face reaches TTF_GlyphIsProvided32. It fails when a run
                // names a font that could not be opened from the chain's files.
                ASSERT_NE(face, nullptr) << run.font;
                for (char32_t cp : DecodeUtf8(run.text)) {
                    // Format characters are invisible, so a face may lack them without a box
                    // appearing.
                    if (qe::text::IsFormat(cp)) continue;
                    EXPECT_NE(TTF_GlyphIsProvided32(face, cp), 0)
                        << run.font << " lacks U+" << std::hex << static_cast<unsigned>(cp);
                }
            }
        }
    }
}

TEST(Captions, EveryCaptionRendersItsLinesInBothWeights) {
    qe::FontLibrary& fonts = SharedFonts();
    for (const Caption& caption : AllCaptions()) {
        SCOPED_TRACE(std::string(caption.language) + " " + caption.label + ": " + caption.text);
        const std::string shown = Shown(caption);
        // One line more than there are line feeds: a caption with a single '\n' has 2. This relies
        // on the style not wrapping lines further.
        const size_t lineCount = 1 + std::count(shown.begin(), shown.end(), '\n');
        for (bool bold : {false, true}) {
            qe::TextStyle style;
            style.bold = bold;
            qe::Image image = fonts.Render(shown, style);
            ASSERT_FALSE(image.Empty());
            EXPECT_GT(InkPixels(image), 20);
            // Layout code may measure a caption without drawing it, so both must give the same
            // size.
            EXPECT_EQ(fonts.Measure(shown, style), (qe::TextSize{image.width, image.height}));
            EXPECT_EQ(fonts.Lines(shown, style).size(), lineCount);
            // Every line carries ink: a two-line caption is really drawn on two lines.
            for (size_t i = 0; i < lineCount; ++i) {
                // Splits the image into equal bands, one per line. A height of 51 with 2 lines
                // gives rows 0 to 25 and 25 to 51; multiplying before dividing makes the last band
                // end exactly at the bottom.
                int rowBegin = static_cast<int>(image.height * i / lineCount);
                int rowEnd = static_cast<int>(image.height * (i + 1) / lineCount);
                EXPECT_FALSE(FindInk(image, 0, rowBegin, rowEnd).Empty()) << "line " << i;
            }
        }
    }
}

TEST(Captions, RightToLeftCaptionsAreShapedInTheirStoredReadingOrder) {
    qe::FontLibrary& fonts = SharedFonts();
    int checked = 0;
    for (const Caption& caption : AllCaptions()) {
        if (!caption.reversedForDisplay) continue;
        SCOPED_TRACE(std::string(caption.language) + " " + caption.label + ": " + caption.text);
        const std::string stored = caption.text;
        const auto lines = fonts.Lines(ReversedForDisplay(stored), qe::TextStyle{});
        ASSERT_EQ(lines.size(), 1u);
        for (const qe::TextRun& run : lines[0]) {
            // Digits or Latin words inside such a caption form left-to-right runs of their own and
            // are skipped.
            if (!run.rightToLeft) continue;
            ++checked;
            // The library receives reversed text, so finding the run inside the stored caption
            // shows that it was turned back before shaping.
            EXPECT_NE(stored.find(run.text), std::string::npos) << "shaped as " << run.text;
            EXPECT_TRUE(run.script == "Arab" || run.script == "Hebr") << run.script;
        }
    }
    // Without this the test would pass even if no caption produced a right-to-left run.
    EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace qarvel_text_tests
