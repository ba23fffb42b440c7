/*
 * Keeps the preferences in a map in memory and writes changes to a database file when Save runs,
 * at the latest from the destructor. Constructing with a path loads the stored rows; after that
 * the getters read only the map, while setters and deletions change it and note what was touched.
 * Save turns those notes into a single Write, taking each value as it stands at that moment. With
 * no database open the map still works, but Save returns false.
 */
#include "Engine/Storage/PlayerPrefs.h"

#include <bit>
#include <charconv>
#include <filesystem>
#include <system_error>
#include <utility>

#include "Engine/Core/Log.h"
#include "Engine/Storage/StoreFiles.h"

namespace qe {
namespace {

// Lets Put skip values that are already stored. The type counts too, so an int 1 and a float 1
// differ and the later one replaces the earlier.
bool SameValue(const PrefValue& a, const PrefValue& b) {
    if (a.type != b.type) {
        return false;
    }
    switch (a.type) {
        case PrefType::Int:
            return a.intValue == b.intValue;
        // Bitwise, so that -0 replaces 0 and a NaN is not "always different".
        case PrefType::Float:
            return std::bit_cast<std::uint32_t>(a.floatValue) == std::bit_cast<std::uint32_t>(b.floatValue);
        case PrefType::String:
            return a.stringValue == b.stringValue;
    }
    return false;
}

std::string TextOf(const PrefValue& value) {
    switch (value.type) {
        case PrefType::Int:
            return std::to_string(value.intValue);
        case PrefType::Float: {
            char text[64];
            // Gives the shortest text that reads back as the same float, whatever the locale: 0.1f
            // becomes 0.1. No terminator is written, so the string must end at result.ptr.
            const auto result = std::to_chars(text, text + sizeof text, value.floatValue);
            return std::string(text, result.ptr);
        }
        case PrefType::String:
            return value.stringValue;
    }
    return {};
}

// Relative names are made absolute so that no name reaches SQLite as a special one (":memory:").
std::string AbsolutePath(std::string path) {
    // Kept empty so that Open can recognise a missing name and stay in memory.
    if (path.empty()) {
        return path;
    }
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    return ec ? path : absolute.string();
}

}  // namespace

PlayerPrefs::PlayerPrefs() = default;

PlayerPrefs::PlayerPrefs(std::string path) : filePath(AbsolutePath(std::move(path))) {
    Open();
}

PlayerPrefs::~PlayerPrefs() {
    // The result is dropped, since a destructor has no caller to tell.
    Save();
}

// Each early return leaves a store that can be used in memory. Only an Unusable file is moved
// aside and replaced by a fresh one; Failed and ReadOnly leave the file where it is and keep
// whatever rows were read.
void PlayerPrefs::Open() {
    const auto memoryOnly = [this](const std::string& why) {
        Log::Error("storage", "preferences at \"" + filePath + "\" cannot be saved (" + why +
                                  "); this run keeps them in memory only");
    };
    if (filePath.empty()) {
        memoryOnly("no file name");
        return;
    }
    std::string problem;
    if (!StoreFiles::EnsureFolderFor(filePath, problem)) {
        memoryOnly(problem);
        return;
    }

    std::vector<PrefsDatabase::Row> rows;
    int skippedRows = 0;
    PrefsDatabase::OpenResult result = database.Open(filePath, rows, skippedRows, problem);
    if (result == PrefsDatabase::OpenResult::Unusable) {
        std::string moveProblem;
        const std::string aside = StoreFiles::MoveAside(filePath, moveProblem);
        if (aside.empty()) {
            memoryOnly("the file cannot be used (" + problem +
                       ") and could not be moved aside: " + moveProblem);
            return;
        }
        Log::Error("storage", "preference file \"" + filePath + "\" cannot be used (" + problem +
                                  "); kept it as \"" + aside + "\" and started with an empty store");
        result = database.Open(filePath, rows, skippedRows, problem);
        if (result == PrefsDatabase::OpenResult::Unusable) {
            // Never loop moving files; one fresh try is all a new file can need.
            memoryOnly(problem);
            return;
        }
    }
    // Done before the Failed and ReadOnly exits so that rows already read show in those cases too.
    // It bypasses Put, so loaded entries are not marked dirty and written straight back. If a key
    // comes twice, the later row wins.
    for (PrefsDatabase::Row& row : rows) {
        values.insert_or_assign(std::move(row.key), std::move(row.value));
    }
    if (result == PrefsDatabase::OpenResult::Failed) {
        memoryOnly(problem);
        return;
    }
    if (result == PrefsDatabase::OpenResult::ReadOnly) {
        // The player's progress is shown all the same; only what changes is lost, and said so once.
        Log::Error("storage", "preferences at \"" + filePath + "\" can be read but not saved (" + problem +
                                  "); this run shows them and keeps changes in memory only");
        return;
    }
    if (skippedRows > 0) {
        Log::Error("storage",
                   "ignored " + std::to_string(skippedRows) + " unreadable entries in \"" + filePath + "\"");
    }
}

const PrefValue* PlayerPrefs::Find(const std::string& key, Type type) const {
    const auto found = values.find(key);
    // A key held under another type counts as not found: GetFloat on a key set with SetInt returns
    // the default. The pointer leads into the map, so it must not be kept across a change to the
    // store.
    return found != values.end() && found->second.type == type ? &found->second : nullptr;
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) const {
    const PrefValue* value = Find(key, Type::Int);
    return value ? value->intValue : defaultValue;
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) const {
    const PrefValue* value = Find(key, Type::Float);
    return value ? value->floatValue : defaultValue;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) const {
    const PrefValue* value = Find(key, Type::String);
    return value ? value->stringValue : defaultValue;
}

void PlayerPrefs::Put(const std::string& key, PrefValue value) {
    const auto found = values.find(key);
    if (found != values.end()) {
        if (SameValue(found->second, value)) {
            return;  // nothing new to write
        }
        found->second = std::move(value);
    } else {
        values.emplace(key, std::move(value));
    }
    // Only the key is noted, so several changes to it before a Save end up as one write of the
    // last value.
    dirtyKeys.insert(key);
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    Put(key, PrefValue::OfInt(value));
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Put(key, PrefValue::OfFloat(value));
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Put(key, PrefValue::OfString(value));
}

bool PlayerPrefs::HasKey(const std::string& key) const {
    return values.contains(key);
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    // A key that was not in the map leaves nothing to write. One that was erased is noted as
    // dirty, and Save recognises the deletion by finding no value for it.
    if (values.erase(key) > 0) {
        dirtyKeys.insert(key);
    }
}

void PlayerPrefs::DeleteAll() {
    values.clear();
    // Earlier changes no longer matter once everything goes. Keys set after this are noted afresh
    // and go out in the same Write as the clear.
    dirtyKeys.clear();
    clearPending = true;
}

bool PlayerPrefs::Save() {
    if (!database.IsOpen()) {
        return false;
    }
    // Having nothing to write counts as success, but only after the check above: without an open
    // database even an unchanged store returns false.
    if (!clearPending && dirtyKeys.empty()) {
        return true;
    }

    std::vector<PrefsDatabase::Change> changes;
    changes.reserve(dirtyKeys.size());
    for (const std::string& key : dirtyKeys) {
        const auto found = values.find(key);
        // The change points into dirtyKeys and values, so neither may be altered until Write
        // returns. A null value marks a deleted key.
        changes.push_back({&key, found != values.end() ? &found->second : nullptr});
    }
    std::string problem;
    if (!database.Write(clearPending, changes, problem)) {
        // Once per run of failures: the engine saves at every scene change.
        if (!saveFaultLogged) {
            Log::Error("storage", "could not save preferences to \"" + filePath + "\" (" + problem +
                                      "); changes are kept and saved later");
        }
        saveFaultLogged = true;
        return false;
    }
    // Forgotten only once Write has succeeded; after a failure the keys and the pending clear
    // remain for the next Save. Resetting the flag lets a later run of failures be logged again.
    dirtyKeys.clear();
    clearPending = false;
    saveFaultLogged = false;
    return true;
}

std::vector<PlayerPrefs::Entry> PlayerPrefs::Entries() const {
    std::vector<Entry> entries;
    entries.reserve(values.size());
    for (const auto& [key, value] : values) {
        entries.push_back({key, value.type, TextOf(value)});
    }
    return entries;
}

bool PlayerPrefs::IsPersistent() const {
    // Tells whether a database is open, not whether the last Save succeeded.
    return database.IsOpen();
}

}  // namespace qe
