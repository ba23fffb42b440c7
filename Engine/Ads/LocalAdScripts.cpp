/*
 * Keeps scripted failures in the order they were added and uses them up one at a time. A load or
 * show takes from the first matching script with a count left; spent scripts stay in the list and
 * are skipped.
 */
#include "Engine/Ads/LocalAdScripts.h"

namespace qe::Ads {

void LocalAdScripts::FailLoads(AdKind kind, int count, int errorCode, const std::string& adUnitId) {
    if (count > 0) loads.push_back({kind, adUnitId, count, errorCode});
}

void LocalAdScripts::FailShows(AdKind kind, int count, int errorCode) {
    if (count > 0) shows.push_back({kind, {}, count, errorCode});
}

std::optional<int> LocalAdScripts::TakeLoadFailure(AdKind kind, const std::string& adUnitId) {
    for (Script& s : loads) {
        // For unit x, a script of 2 with code 3 and then 1 with code 5 yields 3, 3, 5, then
        // nothing.
        if (s.remaining > 0 && s.kind == kind && (s.adUnitId.empty() || s.adUnitId == adUnitId)) {
            --s.remaining;
            return s.code;
        }
    }
    return std::nullopt;
}

std::optional<int> LocalAdScripts::TakeShowFailure(AdKind kind) {
    for (Script& s : shows) {
        if (s.remaining > 0 && s.kind == kind) {
            --s.remaining;
            return s.code;
        }
    }
    return std::nullopt;
}

}  // namespace qe::Ads
