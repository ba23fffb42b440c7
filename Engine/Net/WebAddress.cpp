/*
 * Parses a request address with libcurl's URL parser and tells whether its host is this machine.
 * Parse loads the text into a URL handle, reads the parts back through GetPart and gives nullopt
 * when a step it depends on fails. The normalized address comes from the same handle as the scheme
 * and host, so the parts that get checked belong to the address that is requested.
 */
#include "Engine/Net/WebAddress.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "Engine/Net/CurlLibrary.h"

namespace qe {
namespace {

// Only made once libcurl is open.
struct UrlDeleter {
    void operator()(CURLU* url) const { CurlLibrary::Get()->urlCleanup(url); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;

std::optional<std::string> GetPart(const CurlLibrary& curl, CURLU* url, CURLUPart part) {
    char* value = nullptr;
    if (curl.urlGet(url, part, &value, 0) != CURLUE_OK || value == nullptr) return std::nullopt;
    std::string copy(value);
    // libcurl allocated this string, so its own free must release it, once the copy is taken.
    curl.free(value);
    return copy;
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

std::optional<WebAddress> WebAddress::Parse(const std::string& url) {
    const CurlLibrary* curl = CurlLibrary::Get();
    if (!curl) return std::nullopt;
    UrlHandle handle(curl->url());
    if (!handle) return std::nullopt;
    // Unknown schemes still parse, so that a refusal can name the scheme it refused.
    if (curl->urlSet(handle.get(), CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
        return std::nullopt;
    }
    auto scheme = GetPart(*curl, handle.get(), CURLUPART_SCHEME);
    auto normalized = GetPart(*curl, handle.get(), CURLUPART_URL);
    if (!scheme || !normalized) return std::nullopt;
    WebAddress address;
    address.scheme = Lower(*scheme);
    // A missing host is no error here: it becomes an empty string, as for file: addresses.
    address.host = Lower(GetPart(*curl, handle.get(), CURLUPART_HOST).value_or(""));
    address.normalized = *normalized;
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
