#pragma once
// The game's folders: the temporary cache (the share picture) and the data folder (the preference store).
#include <filesystem>

namespace qe {

class Paths {
public:
    // The user's folders: cache in $XDG_CACHE_HOME (or ~/.cache) under "MiniGolfQarvel", data in
    // $XDG_DATA_HOME (or ~/.local/share) under "Qarvel/MiniGolfQarvel"; empty or relative variables are
    // ignored. Falls back to a folder under the system's temporary directory when there is no home.
    static Paths FromSystem();
    // Everything under one folder (tests, a --data-dir flag): data in it, cache in its "cache" subfolder.
    static Paths FromDataDir(const std::filesystem::path& dataDir);

    const std::filesystem::path& CacheDir() const { return cacheDir; }
    const std::filesystem::path& DataDir() const { return dataDir; }

    // Creates both folders if missing. False (logged) when one cannot be made.
    bool EnsureExist() const;

private:
    std::filesystem::path cacheDir;
    std::filesystem::path dataDir;
};

}  // namespace qe
