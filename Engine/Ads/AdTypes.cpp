/*
 * Gives the ad enums readable names for logs and messages. The returned pointers are string
 * literals, so callers may keep them and must not free them.
 */
#include "Engine/Ads/AdTypes.h"

namespace qe::Ads {

const char* ToString(AdKind kind) {
    switch (kind) {
        case AdKind::Banner:
            return "Banner";
        case AdKind::Interstitial:
            return "Interstitial";
        case AdKind::Rewarded:
            return "Rewarded";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast. With no default
    // label in the switch, compilers can warn when a new enumerator has no case here; the same
    // holds for the two functions below.
    return "?";
}

const char* ToString(AdPosition position) {
    switch (position) {
        case AdPosition::Top:
            return "Top";
        case AdPosition::Bottom:
            return "Bottom";
        case AdPosition::TopLeft:
            return "TopLeft";
        case AdPosition::TopRight:
            return "TopRight";
        case AdPosition::BottomLeft:
            return "BottomLeft";
        case AdPosition::BottomRight:
            return "BottomRight";
        case AdPosition::Center:
            return "Center";
    }
    return "?";
}

const char* ToString(TagForChildDirectedTreatment tag) {
    switch (tag) {
        case TagForChildDirectedTreatment::Unspecified:
            return "Unspecified";
        case TagForChildDirectedTreatment::False:
            return "False";
        case TagForChildDirectedTreatment::True:
            return "True";
    }
    return "?";
}

}  // namespace qe::Ads
