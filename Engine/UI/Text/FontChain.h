#pragma once
// The ordered list of typefaces text falls back through, each found by a list of candidate paths.
#include <string>
#include <vector>

#include "Engine/UI/Text/Unicode.h"

namespace qe {

struct FontFaceEntry {
    std::string name;                       // for logs and run reports, e.g. "Noto Sans Arabic"
    std::vector<std::string> regularPaths;  // first file that opens wins
    std::vector<std::string> boldPaths;     // empty or none opens: the regular face, emboldened
    bool optional = false;                  // a last resort whose absence is not worth a log line
    // When set, the face is chosen only for letters of these scripts: a Korean face also carries
    // ideographs and kana, which must stay with the Chinese and Japanese face.
    std::vector<text::Script> onlyScripts;
};

// Noto Sans (Latin, Greek, Cyrillic), Noto Sans Arabic, Noto Sans Hebrew, Noto Sans Thai, Nanum Gothic
// for Hangul (Droid Sans Fallback lacks most syllables), Droid Sans Fallback for Chinese and Japanese,
// and DejaVu Sans as a last resort. Paths cover the
// Debian layout first and the usual layouts of other distributions after it.
std::vector<FontFaceEntry> DefaultFontChain();

}  // namespace qe
