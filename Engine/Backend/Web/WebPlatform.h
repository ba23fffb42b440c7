#pragma once
// Platform services the browser has: the device language, opening an address in a new tab, and the
// native share sheet through the Web Share API where the browser offers it.
#include <set>
#include <string>

#include "Engine/Platform/ShareSheet.h"
#include "Engine/Platform/UrlOpener.h"

namespace qe {

// The first of the browser's preferred languages (`navigator.languages`), as a tag such as "de-AT";
// empty when the browser names none.
std::string BrowserLanguageTag();

// Hands the page the text of its hint for a phone held upright; the page lays it out itself.
void SetPageHint(const std::string& text);

// Opens allowed addresses in a new tab, with the same allow-list as the desktop; the game's page
// stays where it is.
class WebUrlOpener final : public UrlOpener {
public:
    bool Open(const std::string& url) override;

private:
    std::set<std::string> refusedSchemesLogged;
};

// The browser's share sheet with the picture attached. Absent (IsAvailable false) where the browser
// cannot share files, so the game hides its share button as on the desktop.
class WebShareService final : public ShareService {
public:
    bool IsAvailable() const override;
    bool Show(const ShareContent& content) override;
};

}  // namespace qe
