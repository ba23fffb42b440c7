#include "Engine/Platform/Paths.h"

#include <SDL.h>

#include <cstdlib>
#include <system_error>

#include "Engine/Core/Log.h"

namespace qe {

namespace {

constexpr const char* kOrganisation = "QarvelGames";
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
    if (char* pref = SDL_GetPrefPath(kOrganisation, kApplication)) {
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
