#pragma once
// The house-ads list, downloaded from the maker's web server: lines of comma-separated fields, one
// group of lines per carousel. The list is outside input, so every limit is checked here and a bad
// list only ever means "no carousel". Standard library only (the fuzz target builds it alone).
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qarvel {

struct HouseAdsLimits {
    std::size_t maxListBytes = 64 * 1024;  // a longer list is refused whole
    std::size_t maxLineBytes = 2048;       // a longer chosen line ends the carousel
    int maxAds = 5;
};

// Fields 4 to 14 of one entry as the list gave them; an empty string leaves the scene's value.
struct HouseAdFields {
    static constexpr int kFirst = 4;
    static constexpr int kLast = 14;
    std::array<std::string, kLast - kFirst + 1> values;
    const std::string& Field(int index) const { return values[static_cast<std::size_t>(index - kFirst)]; }
};

struct HouseAdsChoice {
    bool showRadioButtons = true;
    std::vector<HouseAdFields> entries;  // at most maxAds, in carousel order
};

enum class HouseAdsOutcome {
    Carousel,   // entries to show
    NextScene,  // nothing to show: move on at once (empty list, no entry left)
    Stop,       // a malformed group: show nothing and let the 3-second fallback move on
};

struct HouseAdsResult {
    HouseAdsOutcome outcome = HouseAdsOutcome::NextScene;
    HouseAdsChoice choice;
};

// Random integers in [from, to) for the group draw and the shuffle.
using HouseAdsRandom = std::function<int(int from, int to)>;

// Picks one group (a uniformly drawn line's field 0), drops this game's own entries (field 3 equal to
// ownIdentifier, ignoring case; empty drops nothing), shuffles when the group's first line asks, and
// keeps fields 4..14 of the first maxAds entries.
HouseAdsResult ChooseHouseAds(std::string_view list, const std::string& ownIdentifier,
                              const HouseAdsLimits& limits, const HouseAdsRandom& random);

// "RRGGBB" as 0..255 channels; nothing for anything else (a colour the list got wrong keeps the scene's).
std::optional<std::array<std::uint8_t, 3>> ParseHexColor(std::string_view hex);
// A decimal padding in 0..maxPadding; nothing otherwise.
std::optional<int> ParsePadding(std::string_view text, int maxPadding = 400);

}  // namespace qarvel
