#include "Engine/Platform/UrlOpener.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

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

}  // namespace

bool IsAllowedUrl(std::string_view url) {
    if (url.empty() || url.size() > kMaxUrlBytes) return false;
    if (std::any_of(url.begin(), url.end(), [](char ch) {
            const unsigned char c = static_cast<unsigned char>(ch);
            return c <= 0x20 || c == 0x7F;
        })) {
        return false;
    }
    const std::string scheme = SchemeOf(url);
    if (scheme == "mailto" || scheme == "sms" || scheme == "market") return true;
    if (scheme == "http" || scheme == "https") {
        const std::string_view rest = url.substr(scheme.size() + 1);
        if (rest.substr(0, 2) != "//") return false;
        const std::string_view authority = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
        const std::string_view host =
            authority.substr(authority.find('@') == std::string_view::npos ? 0 : authority.find('@') + 1);
        return !host.empty() && host[0] != ':';
    }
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
