#pragma once
// Banner sizes in device-independent units (dp), as mobile ad networks define them.
#include <string>

namespace qe::Ads {

struct DpSize {
    float width = 0;
    float height = 0;
};

struct AdSize {
    enum class Type { Standard, AnchoredAdaptive };

    // Passed as the width of an adaptive banner: as wide as the screen.
    static constexpr int FullWidth = -1;

    int width = 320;
    int height = 50;  // 0 for an adaptive size: the height follows from the screen
    Type type = Type::Standard;

    static AdSize Banner() { return {320, 50, Type::Standard}; }
    static AdSize MediumRectangle() { return {300, 250, Type::Standard}; }
    // The anchored adaptive banner for the screen's current orientation, `widthDp` wide (or FullWidth).
    static AdSize AnchoredAdaptiveForCurrentOrientation(int widthDp) {
        return {widthDp, 0, Type::AnchoredAdaptive};
    }

    bool IsValid() const;
    // The size this banner takes on a screen of the given size in dp; never larger than the screen.
    DpSize Resolve(float screenWidthDp, float screenHeightDp) const;
    std::string Describe() const;

    bool operator==(const AdSize&) const = default;
};

}  // namespace qe::Ads
