#include "App/StateReport.h"

#include <cstdio>

#include "Engine/Core/Engine.h"
#include "Engine/Storage/PlayerPrefs.h"

namespace qarvel::app {

std::string JsonEscape(const std::string& s) {
    std::string out;
    for (unsigned char c : s) {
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
                if (c < 0x20) {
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
    j += "]\n}\n";
    return j;
}

}  // namespace qarvel::app
