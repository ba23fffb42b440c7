#pragma once
// The little Unicode knowledge text layout needs: UTF-8 decoding, script families, marks and
// line-break classes for the scripts the game's captions use.
#include <string>
#include <string_view>

namespace qe::text {

enum class Script { Common, Latin, Greek, Cyrillic, Arabic, Hebrew, Thai, Han, Hangul, Other };

// Decodes UTF-8; every malformed or overlong sequence and every surrogate becomes U+FFFD, so bad
// input still lays out instead of being silently cut short.
std::u32string DecodeUtf8(std::string_view utf8);
std::string EncodeUtf8(std::u32string_view text);

Script ScriptOf(char32_t cp);
bool IsRightToLeft(Script script);
// ISO 15924 tag for the shaper.
const char* ScriptTag(Script script);

// Combining marks: they belong to a neighbouring base character and never start a run of their own.
bool IsMark(char32_t cp);
// Zero-width format characters (joiners, direction marks, variation selectors): kept with the run
// around them and hidden by the shaper.
bool IsFormat(char32_t cp);
// Characters a right-to-left shaper would swap for their mirror image, such as brackets.
bool IsMirrored(char32_t cp);
bool IsSpace(char32_t cp);

// Ideographic text may break between any two characters...
bool BreaksAnywhere(char32_t cp);
// ...except before closing punctuation and small kana, and after opening brackets.
bool NoBreakBefore(char32_t cp);
bool NoBreakAfter(char32_t cp);

}  // namespace qe::text
