// The localized labels: the game's caption tables against an independent transcription, the language
// fallbacks, what a label does when it is shown again, and glyph coverage of every shown text.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "Assets/Scripts/ScriptsCanvasUI/LocalizationAge.h"
#include "Assets/Scripts/ScriptsCanvasUI/LocalizationFlashlight.h"
#include "Assets/Scripts/ScriptsCanvasUI/LocalizationMath.h"
#include "Assets/Scripts/ScriptsCanvasUI/LocalizationPackageCompleted1.h"
#include "Assets/Scripts/ScriptsCanvasUI/LocalizationPackageCompleted2.h"
#include "Assets/Scripts/ScriptsCanvasUI/LocalizationQarvelGames.h"
#include "Assets/Scripts/ScriptsCanvasUI/LocalizationRateUs.h"
#include "Assets/Scripts/ScriptsCanvasUI/LocalizationShare.h"
#include "Assets/Scripts/ScriptsCanvasUI/LocalizationShareWithFriends.h"
#include "Assets/Scripts/ScriptsCanvasUI/LocalizationTexts.h"
#include "Assets/Scripts/ScriptsGlobal/ReverseText.h"
#include "Driver/GameDriver.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Text/FontLibrary.h"
#include "Engine/UI/Text/Unicode.h"
#include "Tests/Text/Captions.h"

namespace qarvel {
namespace {

using qe::Language;

// Upper bound of the loops that walk the languages by number, from 0 up to and including this one.
// They rely on Unknown having the highest value; a language placed after it would be skipped
// without a failure.
constexpr Language kLastLanguage = Language::Unknown;

// Maps the labels of the transcribed tables to the game's captions. It is built on the first call
// and handed out by reference. A new caption needs an entry here, otherwise its rows are passed
// over and the count per language no longer matches kLocalizedCaptionCount.
const std::map<std::string, LocalizedCaption>& CaptionsByLabel() {
    static const std::map<std::string, LocalizedCaption> byLabel = {
        {"Age", LocalizedCaption::Age},
        {"RateUs", LocalizedCaption::RateUs},
        {"Share", LocalizedCaption::Share},
        {"ShareWithFriends", LocalizedCaption::ShareWithFriends},
        {"QarvelGames", LocalizedCaption::QarvelGames},
        {"PackageCompleted1", LocalizedCaption::PackageCompleted1},
        {"PackageCompleted2", LocalizedCaption::PackageCompleted2},
        {"Flashlight", LocalizedCaption::Flashlight},
        {"Math", LocalizedCaption::Math},
    };
    return byLabel;
}

// "Serbo-Croatian" and "Chinese (Simplified)" as the enumerators spell them.
Language LanguageNamed(const std::string& name) {
    // Dropping hyphens, spaces and brackets turns "Chinese (Simplified)" into "ChineseSimplified",
    // which is then looked up as a tag.
    std::string compact;
    for (char c : name)
        if (c != '-' && c != ' ' && c != '(' && c != ')') compact += c;
    return qe::LanguageFromTag(compact);
}

TEST(LocalizedLabels, EveryTextMatchesTheTranscribedTablesInStoredOrder) {
    // Counts the captions compared for each language, so that a row missing from the transcription
    // is noticed and not just left unchecked.
    std::map<Language, int> compared;
    for (const auto& caption : qarvel_text_tests::AllCaptions()) {
        auto column = CaptionsByLabel().find(caption.label);
        if (column == CaptionsByLabel().end()) continue;  // another component's caption
        SCOPED_TRACE(std::string(caption.language) + " " + caption.label);
        const Language language = LanguageNamed(caption.language);
        // A name that is not recognised would be compared with the English fallback and give
        // misleading failures, so the test stops here.
        ASSERT_NE(language, Language::Unknown);
        // Compares the text as stored, before any reversal for display. Whether a language is
        // reversed is checked separately on the next line.
        EXPECT_EQ(StoredCaptionText(column->second, language), caption.text);
        EXPECT_EQ(IsReversedLanguage(language), caption.reversedForDisplay);
        ++compared[language];
    }
    // Every language with a row of its own, in both tables.
    for (int l = 0; l <= static_cast<int>(kLastLanguage); ++l) {
        const auto language = static_cast<Language>(l);
        // The four languages named here have no row and get English. The test below covers them.
        const bool ownRow = language != Language::English && language != Language::Faroese &&
                            language != Language::Hindi && language != Language::Unknown;
        if (ownRow) {
            // Looking up a language that was never compared gives 0, so a wholly missing row fails
            // too. The exact match also catches a caption transcribed twice.
            EXPECT_EQ(compared[language], kLocalizedCaptionCount) << qe::LanguageName(language);
        }
    }
}

TEST(LocalizedLabels, LanguagesWithoutARowGetEnglishAndSomeKeepTheEnglishGamesCaption) {
    // The order must follow the values of LocalizedCaption, because the loop below uses the same
    // number for the caption and for this array. There must also be at least
    // kLocalizedCaptionCount entries, or the loop reads past the end.
    const char* english[] = {"Age",
                             "Rate Us",
                             "Share",
                             "Share With Friends!",
                             "Qarvel\nGames",
                             "Package 1 completed",
                             "Package 2 completed",
                             "Flashlight",
                             "Mathematics"};
    for (Language language : {Language::English, Language::Faroese, Language::Hindi, Language::Unknown}) {
        SCOPED_TRACE(qe::LanguageName(language));
        EXPECT_FALSE(IsReversedLanguage(language));
        for (int c = 0; c < kLocalizedCaptionCount; ++c)
            EXPECT_EQ(DisplayedCaptionText(static_cast<LocalizedCaption>(c), language), english[c]);
    }
    // These languages have rows of their own in which the games caption equals the English one.
    // The check on Age shows that the row is really used and that the English text is not just the
    // fallback.
    for (Language language :
         {Language::Japanese, Language::Korean, Language::Dutch, Language::Norwegian, Language::Swedish,
          Language::Thai, Language::Vietnamese, Language::Indonesian}) {
        SCOPED_TRACE(qe::LanguageName(language));
        EXPECT_EQ(DisplayedCaptionText(LocalizedCaption::QarvelGames, language), "Qarvel\nGames");
        EXPECT_NE(DisplayedCaptionText(LocalizedCaption::Age, language), "Age");
    }
}

TEST(LocalizedLabels, ThePortraitHintSpeaksEveryLanguageWithARowAndIsNeverReversed) {
    const std::string english = "Turn your phone sideways";
    for (int l = 0; l <= static_cast<int>(kLastLanguage); ++l) {
        const auto language = static_cast<Language>(l);
        SCOPED_TRACE(qe::LanguageName(language));
        const std::string hint(TurnSidewaysText(language));
        // Takes a language to have its own row when its stored Age caption differs from the
        // English word. A language that also wrote it "Age" would be counted as having none.
        const bool ownRow = StoredCaptionText(LocalizedCaption::Age, language) != "Age";
        if (ownRow)
            EXPECT_NE(hint, english);
        else
            EXPECT_EQ(hint, english);
        // Well-formed UTF-8: the page shows the bytes as they are.
        const std::u32string decoded = qe::text::DecodeUtf8(hint);
        EXPECT_FALSE(decoded.empty());
        // U+FFFD is the usual replacement character for bytes that do not decode, so finding it
        // means the hint is not valid UTF-8.
        EXPECT_EQ(decoded.find(U'\uFFFD'), std::u32string::npos);
    }
    // The browser lays out right-to-left text itself: stored in reading order, as typed.
    EXPECT_EQ(TurnSidewaysText(Language::Hebrew), "סובבו את הטלפון לרוחב");
    // Each of these Arabic letters takes two bytes in UTF-8, so six bytes are the first three
    // letters. Finding them at the front shows that the text was not reversed.
    EXPECT_EQ(TurnSidewaysText(Language::Arabic).substr(0, 6), "أدر");
    EXPECT_EQ(TurnSidewaysText(Language::ChineseTraditional), "請將手機橫過來");
}

TEST(LocalizedLabels, ReversingKeepsEachCharacterWhole) {
    // The inputs mix characters of one, two and four bytes, so reversing plain bytes would break
    // the Arabic and the emoji cases. The newline moves like any other character, which swaps the
    // two lines. The last expected "a" of the emoji case is a separate literal because a hex
    // escape takes in all the hex digits that follow it, and "\x80a" would be read as one escape.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},
        {"abc", "cba"},
        {"عمر", "رمع"},
        {"a\xF0\x9F\x98\x80z",
         "z\xF0\x9F\x98\x80"
         "a"},  // a pair of 16-bit units stays a pair
        {"Qarvel\nGames", "semaG\nlevraQ"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReverseTextUnits(c.in), c.out) << c.in;
}

// Nine labels on one panel, in a scene whose language is set.
struct LabelPanel {
    qe::GameDriver game{640, 360};
    qe::SceneObject* panel = nullptr;
    // Points at texts that belong to the loaded scene, so the entries are good only while that
    // scene stays loaded.
    std::map<std::string, qe::Text*> labels;

    // The language is set before the scene loads. The registered builder captures this, so a
    // LabelPanel must stay where it was built and not be copied or moved.
    explicit LabelPanel(Language language) {
        game.engine.language = language;
        game.engine.scenes.Register("Labels", [this](qe::Scene& scene) {
            panel = scene.CreateObject("Panel");
            // Switched off before any label is added, so the labels make no choice until Show,
            // when each has been given its text.
            panel->SetActive(false);
            // Creates one label under the panel and lets put attach the component under test. A
            // callback is needed because the components are of different types and name their text
            // field differently: ageText, shareText or m_text.
            const auto add = [&](const std::string& name,
                                 const std::function<void(qe::SceneObject*, qe::Text*)>& put) {
                qe::SceneObject* o = scene.CreateObject(name, panel);
                auto* text = o->AddComponent<qe::Text>();
                // A marker that is no caption in any table, so a label that has not chosen its
                // text yet can be told apart.
                text->text = "scene text";
                put(o, text);
                labels[name] = text;
            };
            add("Age",
                [](qe::SceneObject* o, qe::Text* t) { o->AddComponent<LocalizationAge>()->ageText = t; });
            add("RateUs", [](qe::SceneObject* o, qe::Text* t) {
                o->AddComponent<LocalizationRateUs>()->shareText = t;
            });
            add("Share",
                [](qe::SceneObject* o, qe::Text* t) { o->AddComponent<LocalizationShare>()->shareText = t; });
            add("ShareWithFriends", [](qe::SceneObject* o, qe::Text* t) {
                o->AddComponent<LocalizationShareWithFriends>()->shareText = t;
            });
            add("QarvelGames", [](qe::SceneObject* o, qe::Text* t) {
                o->AddComponent<LocalizationQarvelGames>()->m_text = t;
            });
            add("PackageCompleted1", [](qe::SceneObject* o, qe::Text* t) {
                o->AddComponent<LocalizationPackageCompleted1>()->m_text = t;
            });
            add("PackageCompleted2", [](qe::SceneObject* o, qe::Text* t) {
                o->AddComponent<LocalizationPackageCompleted2>()->m_text = t;
            });
            add("Flashlight", [](qe::SceneObject* o, qe::Text* t) {
                o->AddComponent<LocalizationFlashlight>()->m_text = t;
            });
            add("Math",
                [](qe::SceneObject* o, qe::Text* t) { o->AddComponent<LocalizationMath>()->m_text = t; });
        });
        game.Load("Labels");
        game.RunFrames(1);
    }
    // Runs a frame after switching the panel on, so the labels have reacted before a test reads
    // them. Hide does the same after switching it off.
    void Show() {
        panel->SetActive(true);
        game.RunFrames(1);
    }
    void Hide() {
        panel->SetActive(false);
        game.RunFrames(1);
    }
    // Uses at(), which throws for an unknown name. The [] operator would add a null pointer under
    // a mistyped name and then read through it.
    std::string Shown(const std::string& name) { return labels.at(name)->text; }
};

TEST(LocalizedLabels, ShowTheDeviceLanguageWhenFirstShown) {
    LabelPanel german(Language::German);
    EXPECT_EQ(german.Shown("Age"), "scene text");  // nothing chosen before the panel shows
    german.Show();
    EXPECT_EQ(german.Shown("Age"), "Alter");
    EXPECT_EQ(german.Shown("QarvelGames"), "Qarvel\nSpiele");
    EXPECT_EQ(german.Shown("PackageCompleted2"), "Paket 2 abgeschlossen");

    LabelPanel arabic(Language::Arabic);
    arabic.Show();
    EXPECT_EQ(arabic.Shown("Age"), "\u0631\u0645\u0639");  // "عمر" drawn right to left: reversed
    // The expected text is made with the same reversing function that the display uses, so this
    // line relies on the separate test of that function.
    EXPECT_EQ(arabic.Shown("Math"), ReverseTextUnits("الرياضيات"));

    LabelPanel unknown(Language::Unknown);
    unknown.Show();
    EXPECT_EQ(unknown.Shown("ShareWithFriends"), "Share With Friends!");
}

TEST(LocalizedLabels, AShownAgainLabelKeepsItsFirstChoiceAndThreePutItBack) {
    LabelPanel panel(Language::French);
    panel.Show();
    // Overwrites the labels from outside, so that after the next showing it is clear which of them
    // write their text again.
    for (auto& [name, label] : panel.labels)
        label->text = "changed meanwhile";
    // The second showing happens under another language. A label that chose again would now be
    // German, while the French texts expected below come from the first choice.
    panel.game.engine.language = Language::German;  // read only at the first showing
    panel.Hide();
    panel.Show();
    // Share, Flashlight and Math write their kept text at each showing. The other six leave the
    // label as they find it.
    const std::map<std::string, std::string> want = {
        {"Age", "changed meanwhile"},
        {"RateUs", "changed meanwhile"},
        {"Share", "Partager"},
        {"ShareWithFriends", "changed meanwhile"},
        {"QarvelGames", "changed meanwhile"},
        {"PackageCompleted1", "changed meanwhile"},
        {"PackageCompleted2", "changed meanwhile"},
        {"Flashlight", "Lampe de poche"},
        {"Math", "Mathématiques"},
    };
    for (const auto& [name, text] : want)
        EXPECT_EQ(panel.Shown(name), text) << name;

    // The set operation stores the text and shows it; a later showing puts back the new text.
    auto* share = panel.labels.at("Share")->gameObject->GetComponent<LocalizationShare>();
    // Must replace the kept text as well as the shown one. The label is then set to "x" and shown
    // again, and "Teilen" can come back only from what the component kept.
    share->SetShareLocalization("Teilen");
    EXPECT_EQ(panel.Shown("Share"), "Teilen");
    panel.labels.at("Share")->text = "x";
    // The panel is already on, so it has to be hidden first for the next Show to count as a new
    // showing.
    panel.Hide();
    panel.Show();
    EXPECT_EQ(panel.Shown("Share"), "Teilen");
}

TEST(LocalizedLabels, EveryShownTextOfEveryLanguageHasRealGlyphsAndInk) {
    // Static, so the library is set up once and is shared by all the languages and captions of the
    // loops.
    static qe::FontLibrary fonts;
    // Without fonts the glyph checks below would fail for each text in turn, so the test ends here
    // with one clear failure.
    ASSERT_TRUE(fonts.Available());
    for (int l = 0; l <= static_cast<int>(kLastLanguage); ++l) {
        const auto language = static_cast<Language>(l);
        for (int c = 0; c < kLocalizedCaptionCount; ++c) {
            // Takes the text as displayed, with right-to-left languages already reversed, because
            // that is what gets drawn.
            const std::string shown = DisplayedCaptionText(static_cast<LocalizedCaption>(c), language);
            SCOPED_TRACE(std::string(qe::LanguageName(language)) + ": " + shown);
            ASSERT_FALSE(shown.empty());
            // Walks whole code points and not bytes, since a glyph belongs to a character that may
            // take several bytes.
            for (char32_t cp : qe::text::DecodeUtf8(shown)) {
                // Line breaks and spaces leave no ink, so a missing glyph for them does not
                // matter.
                if (cp == '\n' || qe::text::IsSpace(cp)) continue;
                EXPECT_TRUE(fonts.Provides(cp)) << "no glyph for U+" << std::hex << static_cast<unsigned>(cp);
            }
            qe::TextStyle style;
            style.bold = true;  // the captions are drawn bold
            const qe::Image image = fonts.Render(shown, style);
            // Having the glyphs is not enough: the whole caption must also render to an image that
            // is not empty, in the bold style used on screen.
            EXPECT_FALSE(image.Empty());
        }
    }
}

}  // namespace
}  // namespace qarvel
