/*
 * Turns button presses into addresses handed to the platform after a short wait. The link buttons
 * play the click, build an address from links and call Open, which starts a coroutine; ButtonShare
 * instead runs Share, which makes a picture file and passes it to the share sheet. Text put into
 * an address goes through FormEncode or MyEscapeURL first, so spaces and signs such as & cannot
 * break it up.
 */
#include "Assets/Scripts/ScriptsGeneral/ExternalLinks.h"

#include "Assets/Scripts/ScriptsGlobal/ClickSound.h"
#include "Assets/Scripts/ScriptsGlobal/PrefsKeys.h"
#include "Engine/Core/Engine.h"
#include "Engine/Platform/FileWriter.h"
#include "Engine/Platform/PngEncoder.h"
#include "Engine/Platform/ShareSheet.h"
#include "Engine/Platform/UrlOpener.h"
#include "Engine/Storage/PlayerPrefs.h"

namespace qarvel {

namespace {
constexpr float kOpenDelay = 0.1f;  // real seconds
}

std::string ExternalLinks::FormEncode(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : text) {
        // Plain char may be signed; without the cast a UTF-8 byte over 127 could give a negative
        // index into kHex.
        const auto c = static_cast<unsigned char>(ch);
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '_' || c == '.' || c == '*';
        if (plain) {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            // Two hex digits per byte: "&" is 0x26 and becomes %26, "é" is the bytes C3 A9 and
            // becomes %C3%A9.
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

// Mail and SMS addresses do not read "+" as a space, so their text needs %20: "a + b" turns into
// "a+%2B+b" and then "a%20%2B%20b".
std::string ExternalLinks::MyEscapeURL(const std::string& url) {
    // A plus sign of the text is already %2B here, so every "+" left is a space.
    std::string out;
    for (const char c : FormEncode(url)) {
        if (c == '+')
            out += "%20";
        else
            out += c;
    }
    return out;
}

std::string ExternalLinks::ShareLine() const {
    return std::string(kProductName) + " (Android) " + LinkAppStoreAndroid();
}

bool ExternalLinks::CanShare() const {
    return engine().shareService().IsAvailable();
}

void ExternalLinks::ClickSound() {
    PlayClickSound();
}

void ExternalLinks::Open(const std::string& url) {
    StartCoroutine(InvokeEnumerator(url));
}

// The address is taken by value because the coroutine outlives the call: a reference to the
// temporary string a button built would dangle after the wait.
qe::Routine ExternalLinks::InvokeEnumerator(std::string url) {
    co_await qe::WaitForSecondsRealtime{kOpenDelay};
    // A refused or failed address has no outcome for the player: the opener logs it.
    engine().urlOpener().Open(url);
}

void ExternalLinks::ButtonWebsite() {
    ClickSound();
    Open(links.website);
}

void ExternalLinks::ButtonTermsOfService() {
    ClickSound();
    Open(links.TermsPage());
}

void ExternalLinks::ButtonPrivacyPolicy() {
    ClickSound();
    Open(links.PrivacyPage());
}

void ExternalLinks::ButtonRateAppWithoutSaveData() {
    ClickSound();
    Open(LinkAppStoreAndroid());
}

void ExternalLinks::ButtonRateAppSaveData() {
    engine().prefs().SetInt(PrefsKeys::RateApp, 1);
    // Saved before the store page opens, since the player may not come back to the game. The click
    // comes from ButtonRateAppWithoutSaveData.
    engine().prefs().Save();
    ButtonRateAppWithoutSaveData();
}

void ExternalLinks::ButtonRateAppEMailSend() {
    ClickSound();
    engine().prefs().SetInt(PrefsKeys::RateAppFeedback, 1);
    engine().prefs().Save();
    Open("mailto:" + links.supportAddress + "?subject=" + MyEscapeURL(kFeedbackSubject) + "&body=");
}

void ExternalLinks::ButtonMore() {
    ClickSound();
    Open(links.developerPage);
}

void ExternalLinks::ButtonHelp() {
    ClickSound();
    Open(links.helpVideo);
}

void ExternalLinks::ButtonSMS() {
    ClickSound();
    Open("sms:?body=" + MyEscapeURL(ShareLine()));
}

void ExternalLinks::ButtonEMailSend() {
    ClickSound();
    Open("mailto:?subject=&body=" + MyEscapeURL(ShareLine()));
}

void ExternalLinks::ButtonShareTwitter() {
    ClickSound();
    // A web query takes "+" for a space, so the plain form encoding serves here.
    Open(links.tweetIntent + "?text=" + FormEncode(ShareLine()));
}

void ExternalLinks::ButtonShare() {
    ClickSound();
    StartCoroutine(Share());
}

void ExternalLinks::ButtonFlashlight() {
    ClickSound();
    Open(links.flashlightStore);
}

void ExternalLinks::ButtonMath() {
    ClickSound();
    Open(links.mathStore);
}

void ExternalLinks::ButtonDarts() {
    ClickSound();
    Open(links.dartsStore);
}

qe::Routine ExternalLinks::Share() {
    co_await qe::WaitForSecondsRealtime{kOpenDelay};
    co_await qe::EndOfFrame{};
    // Only a platform with a share sheet (Android) shares; elsewhere nothing happens.
    if (!CanShare()) co_return;
    // Calling an empty std::function throws, so a scene that sets no picture ends here.
    if (!shareImage) co_return;
    const std::vector<std::uint8_t> png = qe::EncodePng(shareImage());
    // No encoded bytes, no cache folder or a failed write each end the share quietly, before any
    // sheet opens.
    if (png.empty() || engine().cacheDir.empty()) co_return;
    const auto file = qe::WriteFileInFolder(engine().cacheDir, kShareFileName, png);
    if (!file) co_return;
    qe::ShareSheet(engine().shareService())
        .AddFile(file->string())
        .SetTitle("Share")
        .SetSubject(kProductName)
        .SetText(ShareLine() + "\n***\n(ios, iPhone, iPad) " + LinkAppStoreIOS())
        .Show();
}

}  // namespace qarvel
