/*
 * Lets tests plant, inspect and alter store files without going through the store. A TempFolder is
 * made first and has to outlive the stores opened in it, because its destructor deletes the whole
 * tree. Paths from File() then go to the free functions, which open and close their own stream or
 * SQLite connection on every call. They share no state, so what one call leaves for the next lies
 * on disk.
 */
#pragma once
// Scratch folders and raw file access for the preference-store tests.
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace storetest {

namespace fs = std::filesystem;

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::path(testing::TempDir()) / "qarvel-prefs-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer. If it
        // fails, path stays empty and the destructor removes nothing.
        if (mkdtemp(pattern.data()) != nullptr) {
            path = pattern;
        }
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path.empty()) {
            // The overload with an error code does not throw for file system errors, which matters
            // in a destructor.
            fs::remove_all(path, ec);
        }
    }
    // A copy would delete the same folder a second time, possibly while the original is still in
    // use.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string File(const std::string& name) const { return (fs::path(path) / name).string(); }

    std::string path;
};

// A file that cannot be opened reads as an empty string, the same as an empty file.
inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Main files kept aside for filePath ("<name>.corrupt-..."), without their journal companions.
inline std::vector<std::string> AsideFiles(const std::string& filePath) {
    const fs::path file(filePath);
    const std::string prefix = file.filename().string() + ".corrupt-";
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(file.parent_path())) {
        const std::string name = entry.path().filename().string();
        // rfind with position 0 can match only at the start, so "prefs.db" itself is passed over.
        if (name.rfind(prefix, 0) != 0) {
            continue;
        }
        if (name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal")) {
            continue;
        }
        found.push_back(entry.path().string());
    }
    return found;
}

// The first row of PRAGMA integrity_check, read through a connection of its own.
inline std::string IntegrityCheck(const std::string& path) {
    sqlite3* db = nullptr;
    std::string answer = "cannot open";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* check = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
            sqlite3_step(check) == SQLITE_ROW) {
            // The text belongs to the statement, so it is copied into answer before
            // sqlite3_finalize frees it.
            answer = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        } else {
            answer = sqlite3_errmsg(db);
        }
        sqlite3_finalize(check);
    }
    // SQLite usually hands back a handle even when opening fails, so it is closed on both paths.
    sqlite3_close_v2(db);
    return answer;
}

// Runs SQL through a connection of its own; true on success.
inline bool ExecRaw(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
                  SQLITE_OK &&
              sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close_v2(db);
    return ok;
}

}  // namespace storetest
