/*
 * Passes requests for the language, the page hint, links and sharing on to functions in the page's
 * script, as C strings out and an int back that is read as yes or no. An address must pass
 * IsAllowedUrl before the page sees it, and a share is tried only when file sharing is available.
 */
#include "Engine/Backend/Web/WebPlatform.h"

#include <cctype>

#include "Engine/Core/Log.h"

// In Engine/Backend/Web/WebLibrary.js.
extern "C" {
void qe_web_language(char* out, int outSize);
int qe_web_open_tab(const char* url);
void qe_web_page_hint(const char* text);
int qe_web_can_share_files();
int qe_web_share(const char* file, const char* title, const char* text);
}

namespace qe {

std::string BrowserLanguageTag() {
    // Zeroed, so the tag is empty when the page writes nothing.
    char tag[128] = {};
    qe_web_language(tag, sizeof tag);
    return tag;
}

void SetPageHint(const std::string& text) {
    qe_web_page_hint(text.c_str());
}

bool WebUrlOpener::Open(const std::string& url) {
    if (!IsAllowedUrl(url)) {
        // Only the scheme goes to the log: an address may carry personal text.
        const size_t colon = url.find(':');
        // "mailto:someone" gives "mailto"; without a colon in the first 17 characters it is
        // "(none)".
        std::string scheme = colon == std::string::npos || colon > 16 ? "(none)" : url.substr(0, colon);
        for (char& c : scheme)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '(' && c != ')') c = '?';
        // insert succeeds once per scheme, which keeps repeated refusals out of the log.
        if (refusedSchemesLogged.insert(scheme).second)
            Log::Error("Platform", "refused to open an address with scheme " + scheme);
        return false;
    }
    return qe_web_open_tab(url.c_str()) != 0;
}

bool WebShareService::IsAvailable() const {
    return qe_web_can_share_files() != 0;
}

bool WebShareService::Show(const ShareContent& content) {
    if (!IsAvailable()) return false;
    // Only the first file is shared.
    const std::string file = content.files.empty() ? std::string() : content.files.front();
    const std::string text = content.subject.empty() ? content.text : content.subject + "\n" + content.text;
    return qe_web_share(file.c_str(), content.title.c_str(), text.c_str()) != 0;
}

}  // namespace qe
