#pragma once
// The buttons that send the player out of the game: web pages, store pages, a new e-mail or SMS, a
// tweet, and the platform's share sheet with a picture. Every address opens 0.1 s of real time after
// the press, so the click is heard first (and the pause menu's time stop does not hold it).
#include <functional>
#include <string>

#include "Assets/Scripts/ScriptsGeneral/LinkSettings.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Image.h"

namespace qarvel {

class ExternalLinks : public qe::Component {
public:
    static constexpr const char* kProductName = "Mini Golf Qarvel";
    static constexpr const char* kFeedbackSubject = "Mini Golf Qarvel Feedback";
    static constexpr const char* kShareFileName = "shared img.png";

    LinkSettings links;  // set with the scene
    // Makes the picture the share sheet attaches, when a share is made (not at every scene start).
    std::function<qe::Image()> shareImage;

    void ButtonWebsite();
    void ButtonTermsOfService();
    void ButtonPrivacyPolicy();
    void ButtonRateAppWithoutSaveData();
    // Remembers that the player went to rate (no more rate prompts), then opens the store page.
    void ButtonRateAppSaveData();
    void ButtonRateAppEMailSend();
    void ButtonMore();
    void ButtonHelp();
    void ButtonSMS();
    void ButtonEMailSend();
    void ButtonShareTwitter();
    void ButtonShare();
    // The promotion buttons of the maker's other games.
    void ButtonFlashlight();
    void ButtonMath();
    void ButtonDarts();

    // Whether the platform has a share sheet (the native share button shows only then).
    bool CanShare() const;
    std::string LinkAppStoreAndroid() const { return links.androidStore; }
    std::string LinkAppStoreIOS() const { return links.iosStore; }
    // "Mini Golf Qarvel (Android) " and the store page.
    std::string ShareLine() const;

    // Form encoding with every space as %20 instead of "+".
    static std::string MyEscapeURL(const std::string& url);
    // application/x-www-form-urlencoded of the UTF-8 bytes: a space becomes "+".
    static std::string FormEncode(const std::string& text);

private:
    void Open(const std::string& url);
    qe::Routine InvokeEnumerator(std::string url);
    qe::Routine Share();
    void ClickSound();
};

}  // namespace qarvel
