/*
 * Checks how locale parts, tags and environment variables turn into a Language, and how numbers
 * are written for one. Apart from the name round trip, the tests loop over tables of cases, with a
 * trace naming the failing row. They share no state; the device test changes environment
 * variables, and guards put them back after each row.
 */
#include "Engine/Platform/Language.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Engine/Platform/NumberFormat.h"
#include "Tests/Platform/ScopedEnv.h"

namespace qe {
namespace {

TEST(Language, LocalePartsMapToTheCaptionLanguages) {
    struct Case {
        const char* language;
        const char* country;
        Language expected;
    };
    // For Chinese the region decides: CN and SG give Simplified, TW, HK and MO Traditional, and no
    // region leaves plain Chinese. Case is ignored, and the script may follow a hyphen or an
    // underscore. The outdated codes iw and in are accepted next to he and id.
    const Case cases[] = {
        {"de", "DE", Language::German},
        {"de", "", Language::German},
        {"en", "US", Language::English},
        {"pt", "BR", Language::Portuguese},
        {"zh", "CN", Language::ChineseSimplified},
        {"zh", "SG", Language::ChineseSimplified},
        {"zh", "TW", Language::ChineseTraditional},
        {"zh", "HK", Language::ChineseTraditional},
        {"zh", "MO", Language::ChineseTraditional},
        {"zh-Hant", "", Language::ChineseTraditional},
        {"zh_Hans", "HK", Language::ChineseSimplified},  // the script decides over the region
        {"zh", "", Language::Chinese},
        {"ZH", "tw", Language::ChineseTraditional},
        {"nb", "NO", Language::Norwegian},
        {"nn", "", Language::Norwegian},
        {"sr", "RS", Language::SerboCroatian},
        {"hr", "HR", Language::SerboCroatian},
        {"bs", "", Language::SerboCroatian},
        {"iw", "IL", Language::Hebrew},
        {"he", "", Language::Hebrew},
        {"in", "", Language::Indonesian},
        {"id", "ID", Language::Indonesian},
        {"eu", "ES", Language::Basque},
        {"fo", "", Language::Faroese},
        {"hi", "IN", Language::Hindi},
        {"sw", "KE", Language::Unknown},
        {"", "", Language::Unknown},
        {"C", "", Language::Unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + "/" + c.country);
        EXPECT_EQ(LanguageFromLocale(c.language, c.country), c.expected);
    }
}

TEST(Language, OverrideTagsAndNames) {
    struct Case {
        const char* tag;
        Language expected;
    };
    // A tag can be a locale, with its encoding or @ modifier ignored, or a language name, even in
    // lower case. Unrecognised text and the name Unknown give the same result, so a caller cannot
    // tell them apart.
    const Case cases[] = {
        {"de", Language::German},
        {"pt-BR", Language::Portuguese},
        {"zh-TW", Language::ChineseTraditional},
        {"zh_Hant_HK", Language::ChineseTraditional},
        {"zh-Hans-CN", Language::ChineseSimplified},
        {"sr-Latn-RS", Language::SerboCroatian},
        {"es-419", Language::Spanish},
        {"fr_FR.UTF-8", Language::French},
        {"ca_ES@valencia", Language::Catalan},
        {"German", Language::German},
        {"chinesetraditional", Language::ChineseTraditional},
        {"Unknown", Language::Unknown},
        {"", Language::Unknown},
        {"klingon", Language::Unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(LanguageFromTag(c.tag), c.expected);
    }
}

TEST(Language, EveryNameReadsBackAsItsLanguage) {
    // The loop relies on the enumerators running without gaps from 0 to Unknown; one placed after
    // Unknown would go untested.
    for (int i = 0; i <= static_cast<int>(Language::Unknown); ++i) {
        const auto language = static_cast<Language>(i);
        EXPECT_EQ(LanguageFromTag(LanguageName(language)), language) << LanguageName(language);
    }
}

TEST(Language, DeviceLanguageIsTheFirstKnownPreferredLocale) {
    struct Case {
        const char* lang;
        const char* languageList;
        Language expected;
    };
    // In the third row sw is not a known language, so the search moves on from LANG to the
    // LANGUAGE list and stops at fr_CA before en_US.
    const Case cases[] = {
        {"de_AT.UTF-8", nullptr, Language::German},
        {"zh_TW.UTF-8", nullptr, Language::ChineseTraditional},
        {"sw_KE.UTF-8", "fr_CA:en_US", Language::French},
        {"C", nullptr, Language::Unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        test::ScopedEnv lang("LANG", c.lang);
        test::ScopedEnv list("LANGUAGE", c.languageList);
        // A null value unsets the variable, so an LC_ALL on the test machine cannot change the
        // outcome.
        test::ScopedEnv all("LC_ALL", nullptr);
        EXPECT_EQ(DeviceLanguage(), c.expected);
        // A recognised setting wins over the device; an unrecognised one falls back to it.
        EXPECT_EQ(ResolveLanguage("pt-BR"), Language::Portuguese);
        EXPECT_EQ(ResolveLanguage("not a language"), c.expected);
    }
}

TEST(NumberFormat, N0GroupsDigitsWithTheLanguageSeparator) {
    const std::string nbsp = "\u00A0";
    struct Case {
        long long value;
        Language language;
        std::string expected;
    };
    // Hindi groups the last three digits and then pairs, so 1234567 becomes 12,34,567. The sign is
    // not counted as a digit: -999 gets no separator. The lowest long long would overflow if
    // negated, and it is written as a subtraction because its digits alone do not fit the type.
    const Case cases[] = {
        {0, Language::English, "0"},
        {7, Language::German, "7"},
        {100, Language::French, "100"},
        {999, Language::English, "999"},
        {1000, Language::English, "1,000"},
        {1000, Language::German, "1.000"},
        {1000, Language::French, "1" + nbsp + "000"},
        {1234567, Language::Spanish, "1.234.567"},
        {1234567, Language::Russian, "1" + nbsp + "234" + nbsp + "567"},
        {1234567, Language::Japanese, "1,234,567"},
        {1234567, Language::Unknown, "1,234,567"},
        {-1234, Language::English, "-1,234"},
        {-999, Language::German, "-999"},
        {1000, Language::Hindi, "1,000"},
        {100000, Language::Hindi, "1,00,000"},
        {1234567, Language::Hindi, "12,34,567"},
        {-9223372036854775807LL - 1, Language::English, "-9,223,372,036,854,775,808"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " " + LanguageName(c.language));
        EXPECT_EQ(FormatN0(c.value, c.language), c.expected);
    }
    EXPECT_EQ(FormatN0(12345, Language::German), "12.345");  // the int overload
}

TEST(NumberFormat, N0RoundsFractionsHalfAwayFromZero) {
    struct Case {
        double value;
        std::string expected;
    };
    // Halves go away from zero, so -2.5 gives -3 where rounding to even would give -2. A result of
    // zero loses its minus sign, and finite values beyond the long long range stop at its limits.
    const Case cases[] = {
        {57.5, "58"},
        {57.49, "57"},
        {-2.5, "-3"},
        {-0.4, "0"},
        {99.99, "100"},
        {1e30, "9,223,372,036,854,775,807"},
        {-1e30, "-9,223,372,036,854,775,808"},
        {NAN, "NaN"},
        {INFINITY, "Infinity"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(FormatN0(c.value, Language::English), c.expected);
    }
    // 1234.6 rounds to 1235; the dot is the German group separator, not a decimal point.
    EXPECT_EQ(FormatN0(1234.6f, Language::German), "1.235");
}

}  // namespace
}  // namespace qe
