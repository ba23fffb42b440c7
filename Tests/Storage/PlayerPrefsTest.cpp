// Values, types and deletes of the preference store, across close and reopen.
#include "Engine/Storage/PlayerPrefs.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Tests/Storage/StoreTestFiles.h"

namespace {

using qe::PlayerPrefs;
using storetest::TempFolder;
using namespace std::string_literals;

// A value of any of the three types as plain data, so one table can drive both writing and
// checking. Only the field that matches type counts; the others keep their zero or empty defaults
// and are not looked at.
struct TypedValue {
    std::string key;
    PlayerPrefs::Type type;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
};

// This builder and the two after it fill the unused fields with defaults, so type and value cannot
// disagree.
TypedValue Int(std::string key, int value) {
    return {std::move(key), PlayerPrefs::Type::Int, value, 0.0f, {}};
}
TypedValue Float(std::string key, float value) {
    return {std::move(key), PlayerPrefs::Type::Float, 0, value, {}};
}
TypedValue String(std::string key, std::string value) {
    return {std::move(key), PlayerPrefs::Type::String, 0, 0.0f, std::move(value)};
}

// Picks the setter by type. It neither saves nor checks, so the caller decides when the value has
// to reach the file.
void Store(PlayerPrefs& prefs, const TypedValue& v) {
    switch (v.type) {
        case PlayerPrefs::Type::Int:
            prefs.SetInt(v.key, v.intValue);
            break;
        case PlayerPrefs::Type::Float:
            prefs.SetFloat(v.key, v.floatValue);
            break;
        case PlayerPrefs::Type::String:
            prefs.SetString(v.key, v.stringValue);
            break;
    }
}

// Checks that the key exists before reading it, because a getter alone cannot tell a stored value
// from a returned default. A failed ASSERT leaves this helper only, and the caller goes on to its
// next value.
void ExpectStored(const PlayerPrefs& prefs, const TypedValue& v) {
    SCOPED_TRACE("key \"" + v.key + "\"");
    ASSERT_TRUE(prefs.HasKey(v.key));
    switch (v.type) {
        case PlayerPrefs::Type::Int:
            // The default must differ from every expected value, or a missing entry could pass.
            // 12345 is not among the edge values, and neither are the float and string defaults
            // used below.
            EXPECT_EQ(prefs.GetInt(v.key, 12345), v.intValue);
            break;
        case PlayerPrefs::Type::Float:
            // Bit patterns, so that -0, NaN payloads and denormals count as themselves.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(prefs.GetFloat(v.key, 12345.0f)),
                      std::bit_cast<std::uint32_t>(v.floatValue));
            break;
        case PlayerPrefs::Type::String:
            EXPECT_EQ(prefs.GetString(v.key, "default"), v.stringValue);
            break;
    }
}

// Values that a careless conversion, text format or SQL string would change: limits, signed zero,
// NaN bits, quotes, invalid UTF-8 and an empty key. Keys must be unique, because the reopen test
// compares the number of entries with the size of this list. The s suffix on "a\0b" keeps all
// three characters; without it the string would end at the NUL.
std::vector<TypedValue> EdgeValues() {
    return {
        Int("int zero", 0),
        Int("int minus one", -1),
        Int("int min", std::numeric_limits<int>::min()),
        Int("int max", std::numeric_limits<int>::max()),
        Int("StarsEndlessCounter", 99999999),
        Float("float tenth", 0.1f),
        Float("float minus zero", -0.0f),
        Float("float smallest denormal", std::numeric_limits<float>::denorm_min()),
        Float("float max", std::numeric_limits<float>::max()),
        Float("float lowest", std::numeric_limits<float>::lowest()),
        Float("float infinity", std::numeric_limits<float>::infinity()),
        Float("float minus infinity", -std::numeric_limits<float>::infinity()),
        Float("float nan with payload", std::bit_cast<float>(std::uint32_t{0x7fc12345u})),
        Float("float integral", 16777216.0f),
        String("string empty", ""),
        String("LvlsPrefs", "0" + std::string(199, '-')),
        String("string utf8", "Größe ✓ 日本語 🏌"),
        String("string raw bytes", "\xff\xfe\x80 not utf-8"),
        String("string nul inside", "a\0b"s),
        String("string sql", "x'); DROP TABLE prefs; --"),
        String("string long", std::string(100000, 'q')),
        String("", "empty key"),
        Int("key'); DROP TABLE prefs; --", 7),
        Int("ключ 🔑", 8),
    };
}

TEST(PlayerPrefsTest, EveryTypeKeepsItsExactValueAcrossReopen) {
    TempFolder folder;
    const std::string path = folder.File("prefs.db");
    for (const bool saveFirst : {true, false}) {
        SCOPED_TRACE(saveFirst ? "saved, then closed" : "closed without Save()");
        // Without this the second round would open the file of the first and find the right values
        // there, even if closing without Save() wrote nothing.
        std::filesystem::remove(path);
        {
            PlayerPrefs prefs(path);
            ASSERT_TRUE(prefs.IsPersistent());
            for (const TypedValue& v : EdgeValues()) {
                Store(prefs, v);
            }
            // Read back before any Save(), so pending changes must already be visible through the
            // getters.
            for (const TypedValue& v : EdgeValues()) {
                ExpectStored(prefs, v);
            }
            if (saveFirst) {
                EXPECT_TRUE(prefs.Save());
            }
        }
        // The writing store is closed at this point, so these values can come only from the file.
        PlayerPrefs reopened(path);
        for (const TypedValue& v : EdgeValues()) {
            ExpectStored(reopened, v);
        }
        // An equal count shows that no key was merged with another, such as the empty one, and
        // that nothing extra was stored.
        EXPECT_EQ(reopened.Entries().size(), EdgeValues().size());
    }
}

TEST(PlayerPrefsTest, ReadingAnotherTypeGivesTheDefault) {
    // The string "7" looks like a number on purpose: GetInt must still return the default and not
    // parse it.
    const std::vector<TypedValue> stored = {Int("i", 5), Float("f", 2.5f), String("s", "7")};
    TempFolder folder;
    const std::string path = folder.File("prefs.db");
    {
        PlayerPrefs prefs(path);
        for (const TypedValue& v : stored) {
            Store(prefs, v);
        }
    }
    PlayerPrefs prefs(path);
    for (const TypedValue& v : stored) {
        SCOPED_TRACE(v.key);
        EXPECT_TRUE(prefs.HasKey(v.key));
        // The defaults differ from anything a conversion would give. If the int 5 were converted
        // for GetFloat, the result would be 5.0 and not -9.5.
        if (v.type != PlayerPrefs::Type::Int) {
            EXPECT_EQ(prefs.GetInt(v.key, -9), -9);
        }
        if (v.type != PlayerPrefs::Type::Float) {
            EXPECT_EQ(prefs.GetFloat(v.key, -9.5f), -9.5f);
        }
        if (v.type != PlayerPrefs::Type::String) {
            EXPECT_EQ(prefs.GetString(v.key, "dflt"), "dflt");
        }
    }
    // Absent keys give the caller's default, or the plain one.
    EXPECT_FALSE(prefs.HasKey("absent"));
    EXPECT_EQ(prefs.GetInt("absent"), 0);
    EXPECT_EQ(prefs.GetFloat("absent", 0.7f), 0.7f);
    EXPECT_EQ(prefs.GetString("absent"), "");
}

TEST(PlayerPrefsTest, WritingAnotherTypeReplacesTheValueAndItsType) {
    TempFolder folder;
    const std::string path = folder.File("prefs.db");
    {
        PlayerPrefs prefs(path);
        prefs.SetInt("k", 3);
        // Saving here puts the int row into the file first, so the later string has to replace a
        // stored row and its type, not just a pending change.
        ASSERT_TRUE(prefs.Save());
        prefs.SetString("k", "three");
        prefs.SetFloat("z", 0.0f);
        ASSERT_TRUE(prefs.Save());
        // 0.0f == -0.0f is true in C++, so a store that compared old and new floats with == would
        // take this for no change and lose the sign.
        prefs.SetFloat("z", -0.0f);  // differs from 0 only in its sign bit
    }
    PlayerPrefs prefs(path);
    EXPECT_EQ(prefs.GetInt("k", -1), -1);
    EXPECT_EQ(prefs.GetString("k"), "three");
    // The default 1.0f is positive, so a missing entry fails this check too.
    EXPECT_TRUE(std::signbit(prefs.GetFloat("z", 1.0f)));
}

TEST(PlayerPrefsTest, DeletesReachTheFile) {
    TempFolder folder;
    const std::string path = folder.File("prefs.db");
    {
        PlayerPrefs prefs(path);
        prefs.SetInt("a", 1);
        prefs.SetInt("b", 2);
        prefs.SetInt("c", 3);
        // Puts "b" in the file, so the delete that follows must remove a stored row when the store
        // closes. Dropping the key from memory alone would let it come back in the next block.
        ASSERT_TRUE(prefs.Save());
        prefs.DeleteKey("b");
        // Deleting an absent key is allowed and must not disturb the other changes.
        prefs.DeleteKey("never there");
        EXPECT_FALSE(prefs.HasKey("b"));
    }
    {
        PlayerPrefs prefs(path);
        EXPECT_TRUE(prefs.HasKey("a"));
        EXPECT_FALSE(prefs.HasKey("b"));
        EXPECT_TRUE(prefs.HasKey("c"));
        // Set after DeleteAll survives; everything before it is gone, saved or not.
        prefs.SetInt("unsaved", 4);
        prefs.DeleteAll();
        EXPECT_TRUE(prefs.Entries().empty());
        prefs.SetInt("d", 5);
    }
    PlayerPrefs prefs(path);
    // Exactly one entry means that "a" and "c" from the file and "unsaved" from memory are all
    // gone.
    ASSERT_EQ(prefs.Entries().size(), 1u);
    EXPECT_EQ(prefs.GetInt("d"), 5);
}

// Keys are inserted out of order to show that the listing sorts them.
TEST(PlayerPrefsTest, EntriesListEveryKeySortedWithReadableValues) {
    TempFolder folder;
    PlayerPrefs prefs(folder.File("prefs.db"));
    prefs.SetString("b", "two words");
    prefs.SetFloat("SoundVolume", 0.7f);
    prefs.SetInt("a", -42);
    prefs.SetFloat("c", -0.0f);
    const std::vector<PlayerPrefs::Entry> entries = prefs.Entries();
    // Guards the indexing below, which assumes four entries.
    ASSERT_EQ(entries.size(), 4u);
    // The order is by character code, not alphabetical: 'S' is 0x53 and 'a' is 0x61, so
    // "SoundVolume" comes first.
    const std::vector<std::string> keys = {"SoundVolume", "a", "b", "c"};
    // The float 0.7f is not exactly 0.7, yet the text must be the short form and not a long tail
    // of digits. Negative zero keeps its sign.
    const std::vector<std::string> texts = {"0.7", "-42", "two words", "-0"};
    const std::vector<PlayerPrefs::Type> types = {PlayerPrefs::Type::Float, PlayerPrefs::Type::Int,
                                                  PlayerPrefs::Type::String, PlayerPrefs::Type::Float};
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].key, keys[i]);
        EXPECT_EQ(entries[i].valueText, texts[i]);
        EXPECT_EQ(entries[i].type, types[i]);
    }
}

TEST(PlayerPrefsTest, SaveMakesChangesVisibleToOtherReaders) {
    TempFolder folder;
    const std::string path = folder.File("prefs.db");
    PlayerPrefs prefs(path);
    ASSERT_TRUE(prefs.Save());  // nothing pending is still a success
    prefs.SetInt("RateApp", 1);
    // Counts rows through a separate read-only connection, so it sees what has been committed and
    // not what the store still holds in memory. It returns -1 when the query fails, which keeps a
    // missing table apart from an empty one. Finalizing or closing a null handle does nothing in
    // SQLite, so the cleanup needs no checks.
    const auto countRows = [&] {
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* count = nullptr;
        int rows = -1;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &count, nullptr) == SQLITE_OK &&
            sqlite3_step(count) == SQLITE_ROW) {
            rows = sqlite3_column_int(count, 0);
        }
        sqlite3_finalize(count);
        sqlite3_close_v2(db);
        return rows;
    };
    // Zero shows both that the table exists and that SetInt alone has not written the row.
    EXPECT_EQ(countRows(), 0);
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(countRows(), 1);
}

// Another writer holding the file's write lock makes Save() fail; the changes must stay pending
// and reach the file on a later Save(), and the failure must be logged only once.
TEST(PlayerPrefsTest, FailedSaveKeepsChangesForTheNextSave) {
    TempFolder folder;
    const std::string path = folder.File("prefs.db");
    PlayerPrefs prefs(path);
    prefs.SetInt("PlayerAge", 16);
    prefs.SetString("PlayerConsent", "true");

    sqlite3* blocker = nullptr;
    // The flags leave out SQLITE_OPEN_CREATE, so this succeeds only if the store has already
    // created its file.
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &blocker, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once without changing anything. SQLite allows one
    // writer at a time, so the store cannot write until the ROLLBACK.
    ASSERT_EQ(sqlite3_exec(blocker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    testing::internal::CaptureStderr();
    // The second attempt fails for the same reason as the first, which is what lets the line count
    // below show that the message is not repeated.
    EXPECT_FALSE(prefs.Save());
    EXPECT_FALSE(prefs.Save());
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    ASSERT_EQ(sqlite3_exec(blocker, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close_v2(blocker);

    EXPECT_TRUE(prefs.Save());
    // Opened while the first store is still alive, so the values must have come from the
    // successful Save() and not from a destructor.
    PlayerPrefs other(path);
    EXPECT_EQ(other.GetInt("PlayerAge"), 16);
    EXPECT_EQ(other.GetString("PlayerConsent"), "true");
}

}  // namespace
