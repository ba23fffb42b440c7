#include "Engine/Storage/StoreFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace qe::StoreFiles {
namespace {

namespace fs = std::filesystem;

// Companions first: a stale write-ahead log left beside a fresh file would be replayed into it.
constexpr std::array<const char*, 4> kSuffixes = {"-wal", "-shm", "-journal", ""};

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

std::string FreeAsideBase(const std::string& filePath) {
    const std::string stem = filePath + ".corrupt-" + UtcStamp();
    for (int n = 0;; ++n) {
        std::string base = n == 0 ? stem : stem + "-" + std::to_string(n);
        bool taken = false;
        for (const char* suffix : kSuffixes) {
            taken = taken || Exists(base + suffix);
        }
        if (!taken) {
            return base;
        }
    }
}

}  // namespace

bool EnsureFolderFor(const std::string& filePath, std::string& problem) {
    const fs::path folder = fs::path(filePath).parent_path();
    if (folder.empty()) {
        return true;
    }
    std::error_code ec;
    // A folder made now must itself survive a power loss, or the file inside goes with it.
    if (fs::create_directories(folder, ec)) {
        SyncFolderOf(folder.string());
    }
    if (ec) {
        problem = "cannot create folder " + folder.string() + ": " + ec.message();
        return false;
    }
    if (!fs::is_directory(folder, ec)) {
        problem = folder.string() + " is not a folder";
        return false;
    }
    return true;
}

std::string MoveAside(const std::string& filePath, std::string& problem) {
    std::string base = FreeAsideBase(filePath);
    for (const char* suffix : kSuffixes) {
        const std::string from = filePath + suffix;
        if (!Exists(from)) {
            continue;
        }
        // The shared-memory index is rebuilt from the log, and an empty companion holds nothing:
        // neither is worth keeping, and neither may stay beside the fresh file.
        std::error_code sizeError;
        const bool isCompanion = *suffix != '\0';
        if (isCompanion && (std::string(suffix) == "-shm" || fs::file_size(from, sizeError) == 0)) {
            std::error_code ignored;
            fs::remove(from, ignored);
            continue;
        }
        // The names were free a moment ago; checking again keeps a racing writer's file intact.
        const std::string to = base + suffix;
        if (Exists(to)) {
            problem = to + " appeared while moving files aside";
            return "";
        }
        std::error_code ec;
        fs::rename(from, to, ec);
        if (ec) {
            problem = "cannot rename " + from + ": " + ec.message();
            return "";
        }
    }
    SyncFolderOf(filePath);
    return base;
}

void SyncFolderOf(const std::string& filePath) {
    fs::path folder = fs::path(filePath).parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    ::fsync(fd);
    ::close(fd);
}

}  // namespace qe::StoreFiles
