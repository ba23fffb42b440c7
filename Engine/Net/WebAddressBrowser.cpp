// Request addresses in the browser build: parsed by the browser's own URL parser, the one its
// fetch uses, so what is checked is what is requested.
#include <algorithm>
#include <cctype>

#include "Engine/Net/WebAddress.h"

// In Engine/Backend/Web/WebLibrary.js.
extern "C" int qe_url_parse(const char* url, char* out, int outSize);

namespace qe {

std::optional<WebAddress> WebAddress::Parse(const std::string& url) {
    // The browser would quietly drop surrounding spaces and inner line breaks; such text is no address.
    if (url.empty() || url.size() > 8192) return std::nullopt;
    if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7F; }))
        return std::nullopt;
    std::string parts(url.size() * 3 + 64, '\0');
    if (!qe_url_parse(url.c_str(), parts.data(), static_cast<int>(parts.size()))) return std::nullopt;
    parts.resize(parts.find('\0'));
    const size_t first = parts.find('\n');
    const size_t second = first == std::string::npos ? std::string::npos : parts.find('\n', first + 1);
    if (second == std::string::npos) return std::nullopt;
    WebAddress address;
    address.scheme = parts.substr(0, first);
    address.host = parts.substr(first + 1, second - first - 1);
    address.normalized = parts.substr(second + 1);
    std::transform(address.scheme.begin(), address.scheme.end(), address.scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // IPv6 hosts keep their brackets, as the desktop parser gives them.
    if (address.host.find(':') != std::string::npos && address.host.front() != '[')
        address.host = "[" + address.host + "]";
    return address;
}

bool WebAddress::IsLoopback() const {
    if (host == "localhost" || host == "[::1]" || host == "::1") return true;
    // 127.0.0.0/8 in dotted form; a name that merely starts with "127." is not loopback.
    if (host.rfind("127.", 0) != 0) return false;
    return std::all_of(host.begin(), host.end(),
                       [](unsigned char c) { return std::isdigit(c) != 0 || c == '.'; });
}

}  // namespace qe
