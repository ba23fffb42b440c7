/*
 * Turns the downloaded text into the few entries the carousel shows. ChooseHouseAds draws a line,
 * gathers its group, filters, shuffles and cuts it; the outcome stays NextScene until a malformed
 * group sets Stop or the end sets Carousel. The order matters: line lengths are checked before the
 * group is split into fields, and the group's flags are read before filtering can remove its first
 * line. ParseHexColor and ParsePadding check single values afterwards, for the caller.
 */
#include "Assets/Packages/HouseAds/HouseAdsList.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <utility>

namespace qarvel {

namespace {

// Keeps empty pieces, so field numbers stay true to their position: "a,,b" gives "a", "" and "b".
// Empty text gives one empty piece, so the result is never empty.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        out.emplace_back(
            text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) {
            return out;
        }
        start = at + 1;
    }
}

std::string Lower(std::string s) {
    for (char& c : s) {
        // The cast to unsigned char is needed because tolower is undefined for negative values,
        // which a plain char can hold.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return s;
}

std::string WithoutCarriageReturns(std::string s) {
    std::erase(s, '\r');
    return s;
}

std::string Trimmed(const std::string& s) {
    auto space = [](unsigned char c) { return std::isspace(c) != 0; };
    auto begin = std::find_if_not(s.begin(), s.end(), space);
    // The backward search stops at begin, so a blank string gives an empty range instead of
    // crossing over.
    auto end = std::find_if_not(s.rbegin(), std::string::const_reverse_iterator(begin), space).base();
    return begin < end ? std::string(begin, end) : std::string();
}

std::string FieldZero(const std::string& line) {
    // Without a comma, find returns npos and the whole line is the field.
    return line.substr(0, line.find(','));
}

}  // namespace

HouseAdsResult ChooseHouseAds(std::string_view list, const std::string& ownIdentifier,
                              const HouseAdsLimits& limits, const HouseAdsRandom& random) {
    HouseAdsResult result;
    // The test of random matters because calling an empty std::function throws.
    if (list.empty() || list.size() > limits.maxListBytes || !random) {
        return result;  // nothing (or too much) to show: the next scene
    }
    const std::vector<std::string> lines = Split(list, '\n');
    // A group is as likely as its share of the lines: one with 3 of 4 lines is drawn three times
    // in four.
    const int drawn = random(0, static_cast<int>(lines.size()));
    if (drawn < 0 || drawn >= static_cast<int>(lines.size())) {
        return result;
    }
    const std::string key = FieldZero(WithoutCarriageReturns(lines[static_cast<std::size_t>(drawn)]));

    std::vector<std::string> group;
    // Scans the whole list, so the lines of a group need not stand together; they keep their
    // order.
    for (const std::string& line : lines) {
        std::string clean = WithoutCarriageReturns(line);
        if (FieldZero(clean) == key) {
            group.push_back(std::move(clean));
        }
    }
    // A line longer than any real entry is not read field by field: the group is not shown.
    for (const std::string& line : group) {
        if (line.size() > limits.maxLineBytes) {
            result.outcome = HouseAdsOutcome::Stop;
            return result;
        }
    }
    // The group has at least one line here, since the drawn line matches its own key.
    const std::vector<std::string> first = Split(group.front(), ',');
    if (first.size() < 3) {
        result.outcome = HouseAdsOutcome::Stop;
        return result;
    }
    // Any text in field 2 hides the radio buttons, and any text in field 1 asks for the shuffle.
    result.choice.showRadioButtons = first[2].empty();
    const bool shuffle = !first[1].empty();

    if (!ownIdentifier.empty()) {
        const std::string own = Lower(ownIdentifier);
        std::vector<std::string> kept;
        for (const std::string& line : group) {
            const std::vector<std::string> fields = Split(line, ',');
            // Field 3 is needed for the comparison below, so one short line stops the whole group.
            if (fields.size() < 4) {
                result.outcome = HouseAdsOutcome::Stop;
                return result;
            }
            if (Lower(fields[3]) != own) {
                kept.push_back(line);
            }
        }
        group = std::move(kept);
    }
    if (group.empty()) {
        return result;
    }
    if (shuffle) {
        const int count = static_cast<int>(group.size());
        for (int i = 0; i < count; ++i) {
            // Swaps each place with a random one from i onwards, a Fisher-Yates shuffle; the clamp
            // keeps the index in range whatever random returns.
            const int j = std::clamp(random(i, count), i, count - 1);
            std::swap(group[static_cast<std::size_t>(i)], group[static_cast<std::size_t>(j)]);
        }
    }
    // With maxAds 5 and a group of 3 this is 3; a negative maxAds counts as 0.
    const int shown = std::min(std::max(limits.maxAds, 0), static_cast<int>(group.size()));
    if (shown == 0) {
        return result;
    }
    for (int i = 0; i < shown; ++i) {
        const std::vector<std::string> fields = Split(Trimmed(group[static_cast<std::size_t>(i)]), ',');
        HouseAdFields entry;
        // A short line leaves its later fields empty: one with 7 fields fills only 4, 5 and 6,
        // stored at indexes 0 to 2.
        for (int f = HouseAdFields::kFirst; f <= HouseAdFields::kLast && f < static_cast<int>(fields.size());
             ++f) {
            entry.values[static_cast<std::size_t>(f - HouseAdFields::kFirst)] =
                fields[static_cast<std::size_t>(f)];
        }
        result.choice.entries.push_back(std::move(entry));
    }
    result.outcome = HouseAdsOutcome::Carousel;
    return result;
}

std::optional<std::array<std::uint8_t, 3>> ParseHexColor(std::string_view hex) {
    if (hex.size() != 6) {
        return std::nullopt;
    }
    std::array<std::uint8_t, 3> rgb{};
    for (std::size_t i = 0; i < 3; ++i) {
        unsigned value = 0;
        const char* from = hex.data() + 2 * i;
        auto [end, error] = std::from_chars(from, from + 2, value, 16);
        // Both digits must be used up: in "1G" the reading stops after the 1, and the colour is
        // refused.
        if (error != std::errc() || end != from + 2) {
            return std::nullopt;
        }
        rgb[i] = static_cast<std::uint8_t>(value);
    }
    return rgb;
}

std::optional<int> ParsePadding(std::string_view text, int maxPadding) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number, so "12px" is refused; with the default limit 400 passes
    // and 401 does not.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0 ||
        value > maxPadding) {
        return std::nullopt;
    }
    return value;
}

}  // namespace qarvel
