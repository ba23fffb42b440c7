/*
 * Fills an ad request through a chaining builder and answers lookups on it. Both containers stay
 * free of empty keys and keywords because the builder filters them on the way in.
 */
#include "Engine/Ads/AdRequest.h"

#include <algorithm>

namespace qe::Ads {

AdRequest::Builder& AdRequest::Builder::AddKeyword(const std::string& keyword) {
    if (!keyword.empty() && !request.HasKeyword(keyword)) request.keywords.push_back(keyword);
    return *this;
}

AdRequest::Builder& AdRequest::Builder::AddExtra(const std::string& key, const std::string& value) {
    if (!key.empty()) request.extras[key] = value;
    return *this;
}

bool AdRequest::HasKeyword(std::string_view keyword) const {
    return std::find(keywords.begin(), keywords.end(), keyword) != keywords.end();
}

std::optional<std::string> AdRequest::GetExtra(const std::string& key) const {
    auto it = extras.find(key);
    // An absent key gives nullopt, which keeps it distinct from a key stored with an empty value.
    if (it == extras.end()) return std::nullopt;
    return it->second;
}

}  // namespace qe::Ads
