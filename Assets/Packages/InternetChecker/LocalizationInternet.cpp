/*
 * Picks the caption on the first enable, reverses it for Arabic and Hebrew, and hands it to
 * SetShareLocalization, which keeps it and shows it. A non-empty txtString marks the work as done,
 * so later enables change nothing.
 */
#include "Assets/Packages/InternetChecker/LocalizationInternet.h"

#include "Assets/Scripts/ScriptsGlobal/ReverseText.h"
#include "Engine/Core/Engine.h"
#include "Engine/UI/Text.h"

namespace qarvel {

std::string LocalizationInternet::TextFor(qe::Language language) {
    using qe::Language;
    switch (language) {
        case Language::Arabic:
            return "إنترنت ؟";
        case Language::Belarusian:
            return "Інтэрнэт ?";
        case Language::Bulgarian:
        case Language::Russian:
            return "Интернет ?";
        case Language::Chinese:
        case Language::ChineseSimplified:
            return "互联网 ？";
        case Language::ChineseTraditional:
            return "互聯網 ？";
        case Language::French:
            return "L'Internet ?";
        case Language::Greek:
            return "Διαδίκτυο ?";
        case Language::Hebrew:
            return "מרשתת ?";
        case Language::Japanese:
            return "インターネット ？";
        case Language::Korean:
            return "인터넷 ?";
        case Language::Latvian:
            return "Internets ?";
        case Language::Lithuanian:
            return "Internetas ?";
        case Language::Norwegian:
            return "Internett ?";
        case Language::Spanish:
            return "¿ Internet ?";
        case Language::Thai:
            return "อินเทอร์เน็ต ?";
        case Language::Turkish:
            return "İnternet ?";
        case Language::Ukrainian:
            return "Інтернет ?";
        // Every value not listed above falls here, so the caption is never empty and the check in
        // OnEnable works.
        default:
            return "Internet ?";
    }
}

std::string LocalizationInternet::Reverse(const std::string& s) {
    return ReverseTextUnits(s);
}

void LocalizationInternet::OnEnable() {
    // A caption set earlier through SetShareLocalization is kept as well.
    if (!txtString.empty()) {
        return;
    }
    const qe::Language language = engine().language;
    std::string text = TextFor(language);
    // Both captions are stored in logical order with the question mark last; after the reversal it
    // comes first.
    if (language == qe::Language::Arabic || language == qe::Language::Hebrew) {
        text = Reverse(text);
    }
    SetShareLocalization(text);
}

void LocalizationInternet::SetShareLocalization(const std::string& shareNew) {
    txtString = shareNew;
    // txtString is set even without a text object, so txtText has to be in place before the first
    // enable to receive the caption.
    if (txtText) {
        txtText->text = shareNew;
    }
}

}  // namespace qarvel
