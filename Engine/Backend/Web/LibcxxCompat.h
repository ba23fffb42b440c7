#pragma once
// The C++20 pieces that the C++ library of Debian's Emscripten (3.1.6) still lacks: std::bit_cast
// and to_chars/from_chars for floating-point numbers. Included before every file of the browser
// build only; a newer library has them and this header then adds nothing.
#include <version>

#ifdef __cplusplus
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <type_traits>

namespace std {

#if !defined(__cpp_lib_bit_cast)
template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>) To
    bit_cast(const From& from)
noexcept {
    To to;
    memcpy(&to, &from, sizeof(To));
    return to;
}
#endif

#if !defined(__cpp_lib_to_chars)
namespace qe_compat {
// The shortest decimal text that reads back as the same value, as to_chars gives it ("%g" style
// with the fewest digits; the C locale of the browser build always uses a dot).
template <class T>
to_chars_result ShortestText(char* first, char* last, T value) {
    char text[64];
    int n = 0;
    for (int digits = 1; digits <= 17; ++digits) {
        n = snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        T back;
        if constexpr (is_same_v<T, float>)
            back = strtof(text, nullptr);
        else
            back = strtod(text, nullptr);
        if (back == value || (std::isnan(back) && std::isnan(value))) break;
    }
    if (n < 0 || n > last - first) return {last, errc::value_too_large};
    memcpy(first, text, static_cast<size_t>(n));
    return {first + n, errc()};
}

template <class T>
from_chars_result ParseNumber(const char* first, const char* last, T& value) {
    // No leading space or plus, as from_chars; hexadecimal and inf/nan words are not taken either.
    const char* p = first;
    if (p < last && *p == '-') ++p;
    const char* digitsStart = p;
    while (p < last && ((*p >= '0' && *p <= '9') || *p == '.'))
        ++p;
    if (p == digitsStart || (p == digitsStart + 1 && *digitsStart == '.'))
        return {first, errc::invalid_argument};
    if (p < last && (*p == 'e' || *p == 'E')) {
        const char* e = p + 1;
        if (e < last && (*e == '-' || *e == '+')) ++e;
        if (e < last && *e >= '0' && *e <= '9') {
            while (e < last && *e >= '0' && *e <= '9')
                ++e;
            p = e;
        }
    }
    char text[128];
    const size_t len = static_cast<size_t>(p - first);
    if (len >= sizeof text) return {first, errc::result_out_of_range};
    memcpy(text, first, len);
    text[len] = '\0';
    char* end = nullptr;
    T parsed;
    if constexpr (is_same_v<T, float>)
        parsed = strtof(text, &end);
    else
        parsed = strtod(text, &end);
    if (end != text + len) return {first, errc::invalid_argument};
    if (std::isinf(parsed)) return {p, errc::result_out_of_range};
    value = parsed;
    return {p, errc()};
}
}  // namespace qe_compat

inline to_chars_result to_chars(char* first, char* last, float value) {
    return qe_compat::ShortestText(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return qe_compat::ShortestText(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return qe_compat::ParseNumber(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return qe_compat::ParseNumber(first, last, value);
}
#endif

}  // namespace std
#endif
