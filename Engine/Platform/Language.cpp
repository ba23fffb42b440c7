/*
 * Maps locale codes, tags and names to a Language, and a Language back to its name. A locale or
 * tag is split into lower-case language, script and region parts, which are then matched: Chinese
 * by script and region, the rest through a table of codes. The device lookup runs each of the
 * user's SDL locales through the same steps, and an override is tried before the device is asked.
 * No state is kept between calls, and input that matches nothing ends as Unknown.
 */
#include "Engine/Platform/Language.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace qe {

namespace {

struct Named {
    Language language;
    const char* name;
};

// Read in both directions, so each name must match its enumerator. The size must equal the number
// of entries: a larger one would leave trailing entries with a null name, which LanguageFromTag
// would hand to Lower.
constexpr std::array<Named, 44> kNames{{
    {Language::Afrikaans, "Afrikaans"},
    {Language::Arabic, "Arabic"},
    {Language::Basque, "Basque"},
    {Language::Belarusian, "Belarusian"},
    {Language::Bulgarian, "Bulgarian"},
    {Language::Catalan, "Catalan"},
    {Language::Chinese, "Chinese"},
    {Language::Czech, "Czech"},
    {Language::Danish, "Danish"},
    {Language::Dutch, "Dutch"},
    {Language::English, "English"},
    {Language::Estonian, "Estonian"},
    {Language::Faroese, "Faroese"},
    {Language::Finnish, "Finnish"},
    {Language::French, "French"},
    {Language::German, "German"},
    {Language::Greek, "Greek"},
    {Language::Hebrew, "Hebrew"},
    {Language::Hungarian, "Hungarian"},
    {Language::Icelandic, "Icelandic"},
    {Language::Indonesian, "Indonesian"},
    {Language::Italian, "Italian"},
    {Language::Japanese, "Japanese"},
    {Language::Korean, "Korean"},
    {Language::Latvian, "Latvian"},
    {Language::Lithuanian, "Lithuanian"},
    {Language::Norwegian, "Norwegian"},
    {Language::Polish, "Polish"},
    {Language::Portuguese, "Portuguese"},
    {Language::Romanian, "Romanian"},
    {Language::Russian, "Russian"},
    {Language::SerboCroatian, "SerboCroatian"},
    {Language::Slovak, "Slovak"},
    {Language::Slovenian, "Slovenian"},
    {Language::Spanish, "Spanish"},
    {Language::Swedish, "Swedish"},
    {Language::Thai, "Thai"},
    {Language::Turkish, "Turkish"},
    {Language::Ukrainian, "Ukrainian"},
    {Language::Vietnamese, "Vietnamese"},
    {Language::ChineseSimplified, "ChineseSimplified"},
    {Language::ChineseTraditional, "ChineseTraditional"},
    {Language::Hindi, "Hindi"},
    {Language::Unknown, "Unknown"},
}};

// ISO 639 codes (and the old codes some systems still report) of the languages apart from Chinese.
constexpr std::pair<const char*, Language> kCodes[] = {
    {"af", Language::Afrikaans},     {"ar", Language::Arabic},        {"eu", Language::Basque},
    {"be", Language::Belarusian},    {"bg", Language::Bulgarian},     {"ca", Language::Catalan},
    {"cs", Language::Czech},         {"da", Language::Danish},        {"nl", Language::Dutch},
    {"en", Language::English},       {"et", Language::Estonian},      {"fo", Language::Faroese},
    {"fi", Language::Finnish},       {"fr", Language::French},        {"de", Language::German},
    {"el", Language::Greek},         {"he", Language::Hebrew},        {"iw", Language::Hebrew},
    {"hu", Language::Hungarian},     {"is", Language::Icelandic},     {"id", Language::Indonesian},
    {"in", Language::Indonesian},    {"it", Language::Italian},       {"ja", Language::Japanese},
    {"ko", Language::Korean},        {"lv", Language::Latvian},       {"lt", Language::Lithuanian},
    {"no", Language::Norwegian},     {"nb", Language::Norwegian},     {"nn", Language::Norwegian},
    {"pl", Language::Polish},        {"pt", Language::Portuguese},    {"ro", Language::Romanian},
    {"mo", Language::Romanian},      {"ru", Language::Russian},       {"sh", Language::SerboCroatian},
    {"sr", Language::SerboCroatian}, {"hr", Language::SerboCroatian}, {"bs", Language::SerboCroatian},
    {"sk", Language::Slovak},        {"sl", Language::Slovenian},     {"es", Language::Spanish},
    {"sv", Language::Swedish},       {"th", Language::Thai},          {"tr", Language::Turkish},
    {"uk", Language::Ukrainian},     {"vi", Language::Vietnamese},    {"hi", Language::Hindi},
};

// Works byte by byte; the lambda takes unsigned char because std::tolower is undefined for
// negative values.
std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

struct Parts {
    std::string language;  // lower case
    std::string script;    // lower case, 4 letters
    std::string region;    // lower case, 2 letters or 3 digits
};

// Splits "ll[-_]Script[-_]RR[.charset][@modifier]" into its parts; anything unexpected is ignored.
Parts Split(std::string_view tag) {
    // Cut first, or the suffix would stick to a part: "sr@latin" would look for a language
    // "sr@latin" instead of "sr".
    if (auto cut = tag.find_first_of(".@"); cut != std::string_view::npos) tag = tag.substr(0, cut);
    Parts parts;
    bool first = true;
    while (!tag.empty()) {
        auto end = tag.find_first_of("-_");
        // With no separator left, end is npos and substr takes the whole remainder; the next line
        // then empties the tag, which ends the loop.
        std::string piece = Lower(tag.substr(0, end));
        tag = end == std::string_view::npos ? std::string_view{} : tag.substr(end + 1);
        if (first) {
            parts.language = piece;
            // After the language, length alone tells script from region, and the first of each
            // wins. "zh_Hant_HK" gives "zh", "hant" and "hk"; four letters after a region are
            // dropped, as is the empty piece of a doubled separator.
            first = false;
        } else if (piece.size() == 4 && parts.script.empty() && parts.region.empty()) {
            parts.script = piece;
        } else if ((piece.size() == 2 || piece.size() == 3) && parts.region.empty()) {
            parts.region = piece;
        }
    }
    return parts;
}

// Expects lower-case parts, since the comparisons are exact. An explicit script outranks the
// region, so "zh-Hans-HK" is Simplified although "zh-HK" is Traditional. Another region, as in
// "zh-SG", means Simplified, and a bare "zh" stays plain Chinese.
Language FromParts(const Parts& p) {
    if (p.language == "zh") {
        if (p.script == "hant") return Language::ChineseTraditional;
        if (p.script == "hans") return Language::ChineseSimplified;
        if (p.region == "tw" || p.region == "hk" || p.region == "mo") return Language::ChineseTraditional;
        if (!p.region.empty()) return Language::ChineseSimplified;
        return Language::Chinese;
    }
    // Script and region play no part here, so "pt-BR" and "pt-PT" both give Portuguese.
    for (const auto& [code, language] : kCodes) {
        if (p.language == code) return language;
    }
    return Language::Unknown;
}

}  // namespace

const char* LanguageName(Language language) {
    for (const Named& n : kNames) {
        if (n.language == language) return n.name;
    }
    return "Unknown";
}

Language LanguageFromLocale(std::string_view language, std::string_view country) {
    Parts p = Split(language);
    // A separate country replaces a region found inside the language text; an empty one keeps it,
    // so "zh_TW" with no country is still Traditional.
    if (!country.empty()) p.region = Lower(country);
    return FromParts(p);
}

Language LanguageFromTag(std::string_view tag) {
    const std::string lower = Lower(tag);
    // Names are compared whole and before splitting: "ChineseTraditional" has no separator and
    // would otherwise be taken for one unknown language code.
    for (const Named& n : kNames) {
        if (n.language != Language::Unknown && lower == Lower(n.name)) return n.language;
    }
    return FromParts(Split(tag));
}

Language DeviceLanguage() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return Language::Unknown;
    Language found = Language::Unknown;
    // SDL ends the array with an entry whose language is null. The loop leaves by break, not
    // return, so the list is still freed below.
    for (const SDL_Locale* l = locales; l->language; ++l) {
        found = LanguageFromLocale(l->language, l->country ? l->country : "");
        if (found != Language::Unknown) break;
    }
    SDL_free(locales);
    return found;
}

Language ResolveLanguage(std::string_view overrideTag) {
    // An empty override comes back as Unknown too, so it falls through to the device's locales.
    const Language forced = LanguageFromTag(overrideTag);
    return forced != Language::Unknown ? forced : DeviceLanguage();
}

}  // namespace qe
