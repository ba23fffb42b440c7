#pragma once
// Opens an address with the system's handler (browser, store, mail, SMS). Only http, https, mailto, sms and
// market addresses are opened; anything else is refused, so a stray or crafted address can never start
// another kind of program.
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace qe {

// True for a well-formed address with one of the allowed schemes (any case), at most 8 KiB of well-formed
// UTF-8 without control characters, spaces or backslashes; for http/https a "//" followed by a host; a
// mailto, sms or market address that is more than its scheme; and no user information ("user:pw@") nor
// bidirectional marks in a host.
bool IsAllowedUrl(std::string_view url);

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // True when the address was handed to the system (which may still fail to open it).
    virtual bool Open(const std::string& url) = 0;
};

// Opens through SDL. A refused scheme is logged once per scheme, a failure of the system handler once.
class SystemUrlOpener final : public UrlOpener {
public:
    bool Open(const std::string& url) override;

private:
    std::set<std::string> refusedSchemesLogged;
    bool failureLogged = false;
};

// Opens nothing: keeps the allowed addresses asked for, and the refused ones apart.
class RecordingUrlOpener final : public UrlOpener {
public:
    bool Open(const std::string& url) override;

    const std::vector<std::string>& Opened() const { return opened; }
    const std::vector<std::string>& Refused() const { return refused; }
    void Clear() {
        opened.clear();
        refused.clear();
    }

private:
    std::vector<std::string> opened;
    std::vector<std::string> refused;
};

}  // namespace qe
