/*
 * Writes whole numbers with the digit grouping of a language. The int and double overloads reduce
 * their value to a long long and pass it to the one function that does the grouping, which asks
 * GroupSeparator for the text to insert.
 */
#include "Engine/Platform/NumberFormat.h"

#include <cmath>
#include <limits>

namespace qe {

std::string GroupSeparator(Language language) {
    switch (language) {
        case Language::Basque:
        case Language::Catalan:
        case Language::Danish:
        case Language::Dutch:
        case Language::Faroese:
        case Language::German:
        case Language::Greek:
        case Language::Icelandic:
        case Language::Indonesian:
        case Language::Italian:
        case Language::Portuguese:
        case Language::Romanian:
        case Language::SerboCroatian:
        case Language::Slovenian:
        case Language::Spanish:
        case Language::Turkish:
        case Language::Vietnamese:
            return ".";
        case Language::Afrikaans:
        case Language::Belarusian:
        case Language::Bulgarian:
        case Language::Czech:
        case Language::Estonian:
        case Language::Finnish:
        case Language::French:
        case Language::Hungarian:
        case Language::Latvian:
        case Language::Lithuanian:
        case Language::Norwegian:
        case Language::Polish:
        case Language::Russian:
        case Language::Slovak:
        case Language::Swedish:
        case Language::Ukrainian:
            // U+00A0 takes two bytes in UTF-8, which is why separators are strings and not single
            // chars.
            return "\u00A0";
        default:
            return ",";
    }
}

std::string FormatN0(long long value, Language language) {
    // Work on the magnitude as unsigned, so the most negative value has one too.
    const bool negative = value < 0;
    // Unsigned subtraction wraps, so the lowest long long gives 9223372036854775808; negating it
    // as signed would overflow.
    unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    const std::string digits = std::to_string(magnitude);
    const std::string separator = GroupSeparator(language);
    const bool indian = language == Language::Hindi;

    std::string out;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        const size_t left = n - i;  // digits from here to the end
        if (i > 0) {
            // For 1234567 separators fall where 6 and 3 digits are left (1,234,567), in Hindi
            // where 5 and 3 are left (12,34,567).
            const bool boundary = indian ? (left == 3 || (left > 3 && (left - 3) % 2 == 0)) : left % 3 == 0;
            if (boundary) out += separator;
        }
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

// Without this overload an int argument would be ambiguous between long long and double.
std::string FormatN0(int value, Language language) {
    return FormatN0(static_cast<long long>(value), language);
}

std::string FormatN0(double value, Language language) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    const double rounded = std::round(value);  // halves away from zero
    const double kMax = std::ldexp(1.0, 63);   // the first double above the largest long long
    // Converting an out-of-range double to long long is undefined, so both ends are clamped first.
    // The test is >= because 2^63 itself is already one too large.
    if (rounded >= kMax) return FormatN0(std::numeric_limits<long long>::max(), language);
    if (rounded <= -kMax) return FormatN0(std::numeric_limits<long long>::min(), language);
    // -0.4 rounds to -0, which prints as "0".
    return FormatN0(static_cast<long long>(rounded), language);
}

}  // namespace qe
