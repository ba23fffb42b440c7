#pragma once
// One ad request: targeting keywords and network extras (key/value strings), built once and then read-only.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qe::Ads {

class AdRequest {
public:
    class Builder;

    const std::vector<std::string>& Keywords() const { return keywords; }
    const std::map<std::string, std::string>& Extras() const { return extras; }
    bool HasKeyword(std::string_view keyword) const;
    std::optional<std::string> GetExtra(const std::string& key) const;

    bool operator==(const AdRequest&) const = default;

private:
    std::vector<std::string> keywords;
    std::map<std::string, std::string> extras;
};

class AdRequest::Builder {
public:
    // Empty keywords are dropped and repeats are kept once, in the order first given.
    Builder& AddKeyword(const std::string& keyword);
    // Empty keys are dropped; a later value for the same key replaces the earlier one.
    Builder& AddExtra(const std::string& key, const std::string& value);
    AdRequest Build() const { return request; }

private:
    AdRequest request;
};

}  // namespace qe::Ads
