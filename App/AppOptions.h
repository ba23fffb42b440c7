#pragma once
// The command line of the desktop game, for players and for automation.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qarvel::app {

// Limits of the command line (the README states them): a run that can end, and frames that fit in
// memory. 1,000,000 frames are about 4.6 hours of play at 60 frames a second.
inline constexpr long long kMaxFrames = 1'000'000;
inline constexpr int kMinScreenSide = 16;
inline constexpr int kMaxScreenSide = 7680;
inline constexpr long long kMaxScreenPixels = 7680LL * 4320;  // an 8K display; about 330 MB to draw

struct AppOptions {
    bool headless = false;
    std::string scene;       // empty: the game's first scene
    long long frames = 0;    // headless: frames to run (0: 600); window: 0 runs until closed
    std::string screenshot;  // PNG written after the last frame
    int width = 1600, height = 720;
    bool screenGiven = false;
    std::optional<std::uint32_t> seed;
    std::string dataDir;  // preference store and anything else the game writes
    std::string replay;   // timed input file
    bool printState = false;
    bool reportTiming = false;  // print when the first frame reached the screen (measuring tools)
    std::string lang;           // device language override, e.g. "de", "zh-TW"
    int course = 0;             // 1..200 as shown to the player; 0: none
    bool endless = false;
    // Where the game looks online; empty keeps the settings file's or the built-in addresses.
    std::vector<std::string> probeUrls;  // --probe-url, once per address
    std::string houseAdsList;
    std::string houseAdsPictures;
    bool help = false;
    bool version = false;
    std::string error;  // set when the line could not be understood
};

AppOptions ParseOptions(int argc, char** argv);

// The online addresses of the settings file (settings.txt in the data folder): one `key = value` a
// line, keys probe-url (once per address), house-ads-list and house-ads-pictures; `#` starts a comment.
// Only http and https addresses are taken; `problems` lists the lines that were not.
struct OnlineSettings {
    std::vector<std::string> probeUrls;
    std::string houseAdsList;
    std::string houseAdsPictures;
};
OnlineSettings ParseOnlineSettings(const std::string& text, std::vector<std::string>& problems);
const char* UsageText();
// "qarvel VERSION", the line --version prints.
const char* VersionText();

}  // namespace qarvel::app
