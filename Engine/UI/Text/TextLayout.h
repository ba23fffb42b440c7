#pragma once
// Font-independent layout steps: splitting text into lines, choosing a face per character run,
// and wrapping at a width. Fonts come in through RunMetrics, so these steps are testable alone.
#include <string>
#include <vector>

#include "Engine/UI/Text/Unicode.h"

namespace qe::text {

// A stretch of one line drawn with one face, one script and one direction.
struct Item {
    int face = 0;
    Script script = Script::Common;
    bool rightToLeft = false;
    std::u32string visual;  // characters in the order they appear on screen, left to right

    // What the shaper gets: right-to-left captions arrive already in visual order, so their runs are
    // turned back into reading order and shaped right to left. Letters join and marks sit on their
    // own base, while the picture keeps exactly the order it was given.
    std::u32string Shaped() const;
};

class RunMetrics {
public:
    virtual ~RunMetrics() = default;
    virtual int FaceCount() const = 0;
    virtual bool Provides(int face, char32_t cp) const = 0;
    // Whether the face may be chosen for this character at all (faces kept to some scripts).
    virtual bool Accepts(int /*face*/, char32_t /*cp*/) const { return true; }
    virtual int Width(const Item& item) = 0;  // advance of the shaped run in pixels
};

// Lines as given by line feeds (CR LF and the Unicode separators too); tabs become spaces and other
// control characters are dropped.
std::vector<std::u32string> SplitLines(const std::u32string& text);

// Runs of one line, in visual order. A character goes to the first face that has it; spaces,
// punctuation, marks and format characters stay with the run before them when its face has them, so
// words are shaped whole. Characters no face has are drawn by the first face (a visible box) rather
// than dropped.
std::vector<Item> Itemize(const std::u32string& line, const RunMetrics& metrics);

int LineWidth(const std::u32string& line, RunMetrics& metrics);

// Greedy wrapping at spaces (and between ideographs), trimming the spaces at each break. A word wider
// than the width is cut between characters. A line whose reading direction is right to left is
// filled from its right end, so its first words stay on the first line. Stops after maxLines lines.
std::vector<std::u32string> Wrap(const std::u32string& line, int maxWidth, RunMetrics& metrics,
                                 size_t maxLines = static_cast<size_t>(-1));

// True when the line reads right to left: in visual order, its rightmost letter is Arabic or Hebrew.
bool ReadsRightToLeft(const std::u32string& line);

}  // namespace qe::text
