#pragma once
// The failures a test has asked the local ad network for: the next N loads (of an ad unit, or of any)
// or shows of a kind fail with a given error code.
#include <optional>
#include <string>
#include <vector>

#include "Engine/Ads/AdTypes.h"

namespace qe::Ads {

class LocalAdScripts {
public:
    void FailLoads(AdKind kind, int count, int errorCode, const std::string& adUnitId);
    void FailShows(AdKind kind, int count, int errorCode);

    // The error code of the scripted failure this load or show uses up, if one applies.
    std::optional<int> TakeLoadFailure(AdKind kind, const std::string& adUnitId);
    std::optional<int> TakeShowFailure(AdKind kind);

private:
    struct Script {
        AdKind kind;
        std::string adUnitId;  // empty: any unit
        int remaining;
        int code;
    };
    std::vector<Script> loads;
    std::vector<Script> shows;
};

}  // namespace qe::Ads
