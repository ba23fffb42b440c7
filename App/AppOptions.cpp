/*
 * Turns the argument list and the settings text into plain structs. ParseOptions walks argv once
 * and stops at the first fault, leaving its message in `error` while the options read before it
 * stay set, so a caller has to look at `error` before running with the rest. ParseOnlineSettings
 * is lenient instead: it adds a bad line to `problems` and goes on with the next. Both accept an
 * address by the same prefix test.
 */
#include "App/AppOptions.h"

#include <charconv>
#include <cstring>
#include <string>

namespace qarvel::app {

namespace {
bool IsWebAddress(const std::string& s) {
    return (s.rfind("http://", 0) == 0 && s.size() > 7) || (s.rfind("https://", 0) == 0 && s.size() > 8);
}

template <typename T>
bool ParseNumber(const std::string& s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole text has to be used up: "12x" stops at the x and fails, though `out` already holds
    // 12. Empty text, a leading space or plus sign, and a value too large for T fail as well.
    return ec == std::errc() && p == s.data() + s.size();
}

bool ParseFrames(const std::string& text, long long& frames) {
    return ParseNumber(text, frames) && frames >= 0 && frames <= kMaxFrames;
}

// "WIDTHxHEIGHT" within the screen limits.
bool ParseScreen(const std::string& text, int& width, int& height) {
    // Splits at the first x, so "1600x720" gives 1600 and 720, while "1600x720x2" fails because
    // "720x2" is not wholly a number.
    const auto x = text.find('x');
    if (x == std::string::npos || !ParseNumber(text.substr(0, x), width) ||
        !ParseNumber(text.substr(x + 1), height)) {
        return false;
    }
    const auto fits = [](int side) { return side >= kMinScreenSide && side <= kMaxScreenSide; };
    // Both limits are needed: 7680x7680 passes each side but has 58,982,400 pixels, above the
    // 33,177,600 allowed. The sides are checked first, and the product is widened before
    // multiplying.
    return fits(width) && fits(height) && static_cast<long long>(width) * height <= kMaxScreenPixels;
}
}  // namespace

const char* UsageText() {
    return "Usage: qarvel [options]\n"
           "  --headless            run without a window (virtual clock)\n"
           "  --scene NAME          start in scene NAME (e.g. MainScene, LevelManager)\n"
           "  --course N            with --scene MainScene: play course N (1..200)\n"
           "  --endless             with --scene MainScene: endless mode\n"
           "  --frames N            number of frames to run, at most 1000000 (headless default 600)\n"
           "  --screenshot FILE     write the last frame as a PNG\n"
           "  --screen WxH          screen size in pixels (default 1600x720; at most 7680 a side\n"
           "                        and 7680x4320 pixels in all)\n"
           "  --seed N              seed the random generator\n"
           "  --data-dir DIR        keep the preference store and written files in DIR\n"
           "  --replay FILE         feed timed input from FILE (see README)\n"
           "  --print-state         print scene, stored keys and visible labels as JSON at exit\n"
           "  --lang CODE           device language override (de, fr, zh-TW, ...)\n"
           "  --report-timing       print 'first-present-ns N' (steady clock) once a frame is on screen\n"
           "  --probe-url URL       an address the connectivity check tries (repeat for more)\n"
           "  --house-ads-list URL  the house-ads list; --house-ads-pictures URL its picture folder\n"
           "  --help                this text\n"
           "  --version             print the version\n";
}

const char* VersionText() {
    return "qarvel " QARVEL_VERSION "\n";
}

AppOptions ParseOptions(int argc, char** argv) {
    AppOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument as it stands, even one that starts with dashes, and moves `i`
        // past it so that the loop does not read it again as an option.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                o.error = a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--scene") {
            value(o.scene);
        } else if (a == "--frames") {
            // When the value is missing, value() has already set its own message, and the short
            // circuit keeps it from being replaced.
            if (value(v) && !ParseFrames(v, o.frames))
                o.error = "--frames takes a whole number from 0 to " + std::to_string(kMaxFrames);
        } else if (a == "--screenshot") {
            value(o.screenshot);
        } else if (a == "--screen") {
            if (value(v)) {
                if (!ParseScreen(v, o.width, o.height))
                    o.error = "--screen takes WIDTHxHEIGHT, each side from " +
                              std::to_string(kMinScreenSide) + " to " + std::to_string(kMaxScreenSide) +
                              " and at most 7680x4320 pixels in all" + ", e.g. 1920x1080";
                // Tells an explicit 1600x720 from the same default; main passes this on when it
                // creates the window.
                o.screenGiven = true;
            }
        } else if (a == "--seed") {
            // Parsed into a local first, so `seed` stays empty unless a number was read; 0 is a
            // seed like any other, not "none".
            std::uint32_t s = 0;
            if (value(v) && ParseNumber(v, s))
                o.seed = s;
            else
                o.error = "--seed takes a whole number";
        } else if (a == "--data-dir") {
            value(o.dataDir);
        } else if (a == "--replay") {
            value(o.replay);
        } else if (a == "--print-state") {
            o.printState = true;
        } else if (a == "--report-timing") {
            o.reportTiming = true;
        } else if (a == "--probe-url" || a == "--house-ads-list" || a == "--house-ads-pictures") {
            if (value(v)) {
                if (!IsWebAddress(v)) {
                    o.error = a + " takes an http or https address";
                } else if (a == "--probe-url") {
                    o.probeUrls.push_back(v);
                } else {
                    (a == "--house-ads-list" ? o.houseAdsList : o.houseAdsPictures) = v;
                }
            }
        } else if (a == "--lang") {
            value(o.lang);
        } else if (a == "--course") {
            // 0 is refused here because in `course` it means that no course was chosen.
            if (value(v) && (!ParseNumber(v, o.course) || o.course < 1 || o.course > 200))
                o.error = "--course takes a course number from 1 to 200";
        } else if (a == "--endless") {
            o.endless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else {
            o.error = "unknown option " + a;
        }
        // Stopping here keeps the first message from being overwritten. It also makes order count:
        // in "--bogus --help" the help option is never reached, while "--help --bogus" sets both
        // `help` and `error`.
        if (!o.error.empty()) break;
    }
    return o;
}

OnlineSettings ParseOnlineSettings(const std::string& text, std::vector<std::string>& problems) {
    OnlineSettings out;
    std::size_t start = 0;
    int number = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        // For the last line `end` is the text's size, so `start` lands one past it and the loop
        // ends.
        start = end + 1;
        // Counted before blank and comment lines are skipped, so the number in a problem matches
        // the line in the file.
        ++number;
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        const auto trim = [](const std::string& s) {
            // The carriage return is in the set so that files with Windows line ends read the
            // same.
            const auto first = s.find_first_not_of(" \t\r");
            const auto last = s.find_last_not_of(" \t\r");
            return first == std::string::npos ? std::string() : s.substr(first, last - first + 1);
        };
        line = trim(line);
        if (line.empty()) continue;
        const auto eq = line.find('=');
        // Without an equals sign the whole line is the key and the value is empty, which then
        // fails the address test: a bare "probe-url" is reported, not ignored.
        const std::string key = eq == std::string::npos ? line : trim(line.substr(0, eq));
        const std::string value = eq == std::string::npos ? std::string() : trim(line.substr(eq + 1));
        const bool known = key == "probe-url" || key == "house-ads-list" || key == "house-ads-pictures";
        if (!known || !IsWebAddress(value)) {
            problems.push_back("line " + std::to_string(number) + ": " +
                               (known ? key + " takes an http or https address" : "unknown setting " + key));
            continue;
        }
        if (key == "probe-url") {
            out.probeUrls.push_back(value);
        } else {
            (key == "house-ads-list" ? out.houseAdsList : out.houseAdsPictures) = value;
        }
        if (start > text.size()) break;
    }
    return out;
}

}  // namespace qarvel::app
