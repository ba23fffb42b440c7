#pragma once
// Whole numbers with the language's digit-group separator: the "n0" pattern.
#include <string>

#include "Engine/Platform/Language.h"

namespace qe {

// The separator between groups of digits: "," in English, "." in German, a no-break space (U+00A0) in
// French and most Slavic and Nordic languages.
std::string GroupSeparator(Language language);

// Groups of three digits, except Hindi, which groups the first three and then pairs (12,34,567).
// Negative numbers carry a leading '-'.
std::string FormatN0(long long value, Language language);
std::string FormatN0(int value, Language language);

// Rounded to the nearest whole number, halves away from zero; not-a-number gives "NaN" and infinities
// "Infinity"/"-Infinity"; values beyond the range of long long are clamped to it.
std::string FormatN0(double value, Language language);

}  // namespace qe
