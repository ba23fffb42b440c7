#pragma once
// The device's system language, as the game's caption tables know it.
#include <string>
#include <string_view>

namespace qe {

enum class Language {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Hindi,
    Unknown,
};

// The enumerator's name, e.g. "ChineseTraditional".
const char* LanguageName(Language language);

// From the parts of a locale as SDL reports them: a language code ("zh", also "zh-Hant" or "zh_TW") and a
// country code ("TW"), either may be empty. Traditional Chinese: script Hant or Taiwan, Hong Kong, Macau.
Language LanguageFromLocale(std::string_view language, std::string_view country);

// From a tag such as "de", "pt-BR", "zh-TW", "zh_Hant_HK", "fr_FR.UTF-8", or an enumerator name such as
// "German" (case does not matter). Unknown for anything else, the empty string included.
Language LanguageFromTag(std::string_view tag);

// The first of the user's preferred locales that names a known language; Unknown when none does.
Language DeviceLanguage();

// The override when it names a known language (a command-line flag, a test), otherwise the device's.
Language ResolveLanguage(std::string_view overrideTag);

}  // namespace qe
