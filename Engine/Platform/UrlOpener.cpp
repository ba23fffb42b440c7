#include "Engine/Platform/UrlOpener.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <utility>

#include "Engine/Core/Log.h"

namespace qe {

namespace {

constexpr size_t kMaxUrlBytes = 8192;

// The scheme in lower case, or empty when the address does not start with a valid one.
std::string SchemeOf(std::string_view url) {
    const auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    std::string scheme;
    for (size_t i = 0; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(url[i]);
        const bool ok = std::isalpha(c) || (i > 0 && (std::isdigit(c) || c == '+' || c == '-' || c == '.'));
        if (!ok || c >= 0x80) return {};
        scheme += static_cast<char>(std::tolower(c));
    }
    return scheme;
}

// The code point of the UTF-8 sequence at url[i] and its length; length 0 when the bytes there are not
// well-formed UTF-8 (overlong forms, surrogates and values beyond U+10FFFF included).
std::pair<char32_t, size_t> DecodeUtf8(std::string_view url, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(url[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return {lead, 1};
    size_t length = 0;
    char32_t value = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return {0, 0};
    }
    if (i + length > url.size() || byte(i + 1) < low || byte(i + 1) > high) return {0, 0};
    for (size_t k = 1; k < length; ++k) {
        if (k > 1 && (byte(i + k) < 0x80 || byte(i + k) > 0xBF)) return {0, 0};
        value = (value << 6) | (byte(i + k) & 0x3F);
    }
    return {value, length};
}

// Marks that reorder or hide how a name is shown, so that one host can pass for another.
bool IsBidiControl(char32_t c) {
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

// Well-formed UTF-8 without C1 controls; no bidirectional marks when `inHost`.
bool CleanText(std::string_view text, bool inHost) {
    for (size_t i = 0; i < text.size();) {
        const auto [c, length] = DecodeUtf8(text, i);
        if (length == 0 || (c >= 0x80 && c <= 0x9F) || (inHost && IsBidiControl(c))) return false;
        i += length;
    }
    return true;
}

// The "//authority" part of a hierarchical address: a host without user information ("user:pw@"),
// which would let an address name one site and open another.
bool CleanAuthority(std::string_view rest, bool hostRequired) {
    const std::string_view authority = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
    if (authority.find('@') != std::string_view::npos || !CleanText(authority, true)) return false;
    return !hostRequired || (!authority.empty() && authority[0] != ':');
}

}  // namespace

bool IsAllowedUrl(std::string_view url) {
    if (url.empty() || url.size() > kMaxUrlBytes) return false;
    if (std::any_of(url.begin(), url.end(), [](char ch) {
            const unsigned char c = static_cast<unsigned char>(ch);
            // Browsers read a backslash as a slash, which can move where the host ends.
            return c <= 0x20 || c == 0x7F || c == '\\';
        })) {
        return false;
    }
    if (!CleanText(url, false)) return false;
    const std::string scheme = SchemeOf(url);
    const std::string_view rest = url.substr(scheme.size() + 1);
    const bool hierarchical = rest.substr(0, 2) == "//";
    if (scheme == "mailto" || scheme == "sms" || scheme == "market") {
        // Something to write to, send or show must follow the scheme.
        if (rest.find_first_not_of("/?#&=") == std::string_view::npos) return false;
        return !hierarchical || CleanAuthority(rest, false);
    }
    if (scheme == "http" || scheme == "https") return hierarchical && CleanAuthority(rest, true);
    return false;
}

bool SystemUrlOpener::Open(const std::string& url) {
    if (!IsAllowedUrl(url)) {
        // Only the scheme goes to the log: an address may carry personal text.
        std::string scheme = SchemeOf(url);
        if (scheme.empty()) scheme = "(none)";
        if (refusedSchemesLogged.insert(scheme).second) {
            Log::Error("Platform", "refused to open an address with scheme " + scheme);
        }
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        if (!failureLogged) {
            failureLogged = true;
            Log::Error("Platform", std::string("the system could not open an address: ") + SDL_GetError());
        }
        return false;
    }
    return true;
}

bool RecordingUrlOpener::Open(const std::string& url) {
    if (!IsAllowedUrl(url)) {
        refused.push_back(url);
        return false;
    }
    opened.push_back(url);
    return true;
}

}  // namespace qe
