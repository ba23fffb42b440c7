#include "Engine/Platform/Paths.h"

#include <SDL.h>

#include <cstdlib>
#include <system_error>

#include "Engine/Core/Log.h"

namespace qe {

namespace {

// The data folder players already have: $XDG_DATA_HOME/Qarvel/MiniGolfQarvel.
constexpr const char* kOrganisation = "Qarvel";
constexpr const char* kApplication = "MiniGolfQarvel";

// An environment folder counts only when it is absolute, as the XDG rules ask.
std::filesystem::path AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return {};
    std::filesystem::path p(value);
    return p.is_absolute() ? p : std::filesystem::path{};
}

std::filesystem::path TempFallback() {
    std::error_code ec;
    std::filesystem::path tmp = std::filesystem::temp_directory_path(ec);
    if (ec) tmp = "/tmp";
    return tmp / kApplication;
}

}  // namespace

Paths Paths::FromSystem() {
    Paths p;
    if (auto cache = AbsoluteEnv("XDG_CACHE_HOME"); !cache.empty()) {
        p.cacheDir = cache / kApplication;
    } else if (auto home = AbsoluteEnv("HOME"); !home.empty()) {
        p.cacheDir = home / ".cache" / kApplication;
    } else {
        p.cacheDir = TempFallback() / "cache";
    }
    // SDL's preference path would take an empty or relative XDG_DATA_HOME as it stands (an empty one
    // gives "/Qarvel/..."); the XDG rules say to ignore those.
    if (auto data = AbsoluteEnv("XDG_DATA_HOME"); !data.empty()) {
        p.dataDir = data / kOrganisation / kApplication;
    } else if (auto home = AbsoluteEnv("HOME"); !home.empty()) {
        p.dataDir = home / ".local" / "share" / kOrganisation / kApplication;
    } else if (char* pref = SDL_GetPrefPath(kOrganisation, kApplication)) {
        p.dataDir = pref;
        SDL_free(pref);
    } else {
        p.dataDir = TempFallback() / "data";
    }
    return p;
}

Paths Paths::FromDataDir(const std::filesystem::path& dataDir) {
    Paths p;
    p.dataDir = dataDir;
    p.cacheDir = dataDir / "cache";
    return p;
}

bool Paths::EnsureExist() const {
    bool ok = true;
    for (const auto& dir : {cacheDir, dataDir}) {
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        if (ec || !std::filesystem::is_directory(dir, ec)) {
            Log::Error("Platform", "cannot create the folder " + dir.string());
            ok = false;
        }
    }
    return ok;
}

}  // namespace qe
