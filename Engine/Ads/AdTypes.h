#pragma once
// Small value types shared by every part of the ad-network SDK interface.
#include <cstdint>
#include <string>

namespace qe::Ads {

enum class AdKind { Banner, Interstitial, Rewarded };

// Where a banner view sits on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// Error codes the local network reports; scripted failures may use any other value as well.
namespace ErrorCode {
inline constexpr int Internal = 0;
inline constexpr int InvalidRequest = 1;
inline constexpr int NetworkError = 2;
inline constexpr int NoFill = 3;
inline constexpr int AdReused = 4;
inline constexpr int AnotherAdShowing = 5;
}  // namespace ErrorCode

struct AdError {
    int code = ErrorCode::Internal;
    std::string message;
    std::string domain = "qe.ads";
};

// What an ad earned, as an estimate in millionths of the currency unit.
struct AdValue {
    enum class Precision { Unknown, Estimated, PublisherProvided, Precise };
    std::int64_t valueMicros = 0;
    std::string currencyCode = "USD";
    Precision precision = Precision::Estimated;
};

struct Reward {
    std::string type;
    double amount = 0;
};

struct InitializationStatus {
    bool ready = true;
    std::string description;
};

// The child-directed-treatment tag has three values; unspecified leaves the decision to the network.
enum class TagForChildDirectedTreatment { Unspecified, False, True };

struct RequestConfiguration {
    TagForChildDirectedTreatment tagForChildDirectedTreatment = TagForChildDirectedTreatment::Unspecified;

    class Builder;
};

class RequestConfiguration::Builder {
public:
    Builder& SetTagForChildDirectedTreatment(TagForChildDirectedTreatment tag) {
        configuration.tagForChildDirectedTreatment = tag;
        return *this;
    }
    RequestConfiguration Build() const { return configuration; }

private:
    RequestConfiguration configuration;
};

const char* ToString(AdKind kind);
const char* ToString(AdPosition position);
const char* ToString(TagForChildDirectedTreatment tag);

}  // namespace qe::Ads
