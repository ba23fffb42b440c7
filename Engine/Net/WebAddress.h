#pragma once
// A parsed request address: checked before anything is sent, and reduced to scheme and host for logs.
#include <optional>
#include <string>

namespace qe {

struct WebAddress {
    std::string scheme;      // lower case
    std::string host;        // lower case; empty for addresses without one (file:)
    std::string normalized;  // the full address as it will be requested

    // Parses any absolute address; nullopt when it is not one (no scheme, spaces, bad syntax).
    static std::optional<WebAddress> Parse(const std::string& url);

    bool IsWeb() const { return scheme == "http" || scheme == "https"; }
    // Loopback hosts are reached directly, never through a proxy from the environment.
    bool IsLoopback() const;
    // "scheme://host": safe to log, never carries the path, query or credentials.
    std::string LogName() const { return scheme + "://" + host; }
};

}  // namespace qe
