#pragma once
// The persistent key-value preference store: typed values (32-bit int, float, string) by key.
// Reads come from a memory cache; Set*/Delete* mark keys dirty; Save() writes them all in one
// durable transaction. A damaged file, or one of another program, is kept aside and replaced by
// an empty store; a file that can be read but not written shows its values and keeps changes in
// memory; an unusable location leaves the store working in memory only.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Engine/Storage/PrefValue.h"
#include "Engine/Storage/PrefsDatabase.h"

namespace qe {

class PlayerPrefs {
public:
    using Type = PrefType;
    struct Entry {
        std::string key;
        Type type;
        std::string valueText;  // ints in decimal, floats in their shortest exact form, strings as stored
    };

    // A store kept in memory only, on purpose (nothing is logged): for runs that keep no file.
    PlayerPrefs();
    explicit PlayerPrefs(std::string filePath);
    ~PlayerPrefs();  // saves pending changes
    PlayerPrefs(const PlayerPrefs&) = delete;
    PlayerPrefs& operator=(const PlayerPrefs&) = delete;

    // A key stored with another type reads as the default.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;

    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);

    bool HasKey(const std::string& key) const;  // whatever the type
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes every pending change in one transaction. True once they are on the disk (or there
    // were none); false in memory-only mode or when the write failed, in which case the changes
    // stay pending for the next Save().
    bool Save();

    std::vector<Entry> Entries() const;  // sorted by key
    bool HasPendingChanges() const { return clearPending || !dirtyKeys.empty(); }
    bool IsPersistent() const;  // false when running in memory only
    const std::string& FilePath() const { return filePath; }

private:
    void Open();
    void Put(const std::string& key, PrefValue value);
    const PrefValue* Find(const std::string& key, Type type) const;

    std::string filePath;
    PrefsDatabase database;
    std::map<std::string, PrefValue> values;
    std::set<std::string> dirtyKeys;  // set or deleted since the last Save()
    bool clearPending = false;        // DeleteAll() since the last Save()
    bool saveFaultLogged = false;
};

}  // namespace qe
