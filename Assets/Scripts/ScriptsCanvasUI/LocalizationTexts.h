#pragma once
// The captions of the localized labels, one table row per language the game speaks. Texts are stored
// in reading order; the right-to-left languages' rows are reversed for display (the labels draw left
// to right as given).
#include <string>
#include <string_view>

#include "Engine/Platform/Language.h"

namespace qe {
class Text;
}

namespace qarvel {

enum class LocalizedCaption {
    Age,
    RateUs,
    Share,
    ShareWithFriends,
    QarvelGames,
    PackageCompleted1,
    PackageCompleted2,
    Flashlight,
    Math,
};
inline constexpr int kLocalizedCaptionCount = 9;

// The stored text of a caption in a language; a language without a row of its own gets English.
std::string_view StoredCaptionText(LocalizedCaption caption, qe::Language language);
// The hint the browser page shows while the phone is held upright, in reading order: the page lays out
// right-to-left text itself, so it is never reversed. English for a language without a row.
std::string_view TurnSidewaysText(qe::Language language);
// Whether the language's captions are reversed before display (Arabic, Hebrew).
bool IsReversedLanguage(qe::Language language);
// The text as the label shows it: the stored text, reversed for Arabic and Hebrew.
std::string DisplayedCaptionText(LocalizedCaption caption, qe::Language language);

// What every localized label does when its object is shown. The first time (storedText empty) it
// chooses the text for the language, keeps it and puts it on the label. Later it keeps its choice and
// puts it back on the label only if putBackStored; the label is left as it is otherwise.
void ShowLocalizedCaption(qe::Text* label, std::string& storedText, LocalizedCaption caption,
                          qe::Language language, bool putBackStored);

}  // namespace qarvel
