#include "App/StateReport.h"

#include <cstdio>

#include "Engine/Core/Engine.h"
#include "Engine/Platform/UrlOpener.h"
#include "Engine/Storage/PlayerPrefs.h"

namespace qarvel::app {

namespace {

// The length of the well-formed UTF-8 sequence at s[i], or 0 when the bytes there are not one.
size_t Utf8SequenceAt(const std::string& s, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing beyond U+10FFFF
    } else {
        return 0;
    }
    if (i + length > s.size() || byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (size_t k = 2; k < length; ++k) {
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    }
    return length;
}

// A stored float as a JSON value: JSON has no NaN or infinity, so those become strings.
std::string JsonNumber(const std::string& text) {
    if (text.find_first_not_of("0123456789+-.e") == std::string::npos) return text;
    if (text.find("nan") != std::string::npos) return "\"NaN\"";
    return text[0] == '-' ? "\"-Infinity\"" : "\"Infinity\"";
}

}  // namespace

std::string JsonEscape(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80) {
            // Bytes that are not UTF-8 cannot travel in JSON; each becomes U+FFFD.
            const size_t length = Utf8SequenceAt(s, i);
            out += length ? s.substr(i, length) : std::string("\xEF\xBF\xBD");
            i += length ? length : 1;
            continue;
        }
        ++i;
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out;
}

std::string StateReportJson(const qe::Engine& engine) {
    std::string j = "{\n  \"scene\": \"" + JsonEscape(engine.scenes.ActiveSceneName()) + "\",\n  \"keys\": {";
    bool first = true;
    for (const auto& e : engine.prefs().Entries()) {
        j += first ? "\n" : ",\n";
        first = false;
        j += "    \"" + JsonEscape(e.key) + "\": ";
        if (e.type == qe::PlayerPrefs::Type::String)
            j += "\"" + JsonEscape(e.valueText) + "\"";
        else if (e.type == qe::PlayerPrefs::Type::Float)
            j += JsonNumber(e.valueText);
        else
            j += e.valueText;
    }
    j += first ? "},\n" : "\n  },\n";
    j += "  \"labels\": [";
    first = true;
    for (const auto& t : engine.VisibleTexts()) {
        j += first ? "" : ", ";
        first = false;
        j += "\"" + JsonEscape(t) + "\"";
    }
    j += "]";
    // Headless runs keep the addresses the game opened; a window hands them to the system.
    if (const auto* recorded = dynamic_cast<const qe::RecordingUrlOpener*>(&engine.urlOpener())) {
        j += ",\n  \"opened\": [";
        first = true;
        for (const auto& url : recorded->Opened()) {
            j += first ? "" : ", ";
            first = false;
            j += "\"" + JsonEscape(url) + "\"";
        }
        j += "]";
    }
    j += "\n}\n";
    return j;
}

}  // namespace qarvel::app
