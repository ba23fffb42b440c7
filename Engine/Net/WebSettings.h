#pragma once
// Limits and identity for web requests. A request takes the values in force when it starts.
#include <cstddef>
#include <string>

namespace qe {

struct WebSettings {
    // Timeouts of zero or less fall back to these defaults: a request without a time limit could hang
    // a waiting routine for ever.
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 15000;
    // Largest accepted body; a longer one fails the request instead of being cut.
    size_t maxTextBytes = 1 << 20;
    size_t maxImageBytes = 8 << 20;
    // Largest accepted picture width or height, checked before any pixel is decoded.
    int maxImageDimension = 4096;
    // Redirects followed before giving up; negative counts as zero.
    int maxRedirects = 5;
    std::string userAgent = "MiniGolfQarvel/1.0";
};

}  // namespace qe
