// Damaged, foreign and unusable store files: the store must start, keep the original bytes beside
// a fresh file, and go on saving.
#include "Engine/Storage/PlayerPrefs.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Tests/Storage/StoreTestFiles.h"

namespace {

using qe::PlayerPrefs;
using storetest::AsideFiles;
using storetest::ReadBytes;
using storetest::TempFolder;
using storetest::WriteBytes;

// Counts newline characters, so a message is counted once its line is ended. The tests use it to
// demand exactly one log line for a whole incident, however many parts of the file were bad.
int LogLines(const std::string& log) {
    return static_cast<int>(std::count(log.begin(), log.end(), '\n'));
}

// The generator is seeded by the caller and std::mt19937 has a fixed sequence, so a given size and
// seed give the same noise on every run and a failing case can be repeated. Different seeds keep
// the cases from sharing their bytes.
std::string RandomBytes(size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random() & 0xff);
    }
    return bytes;
}

// The bytes of a closed, healthy store big enough to span many pages.
std::string RealStoreBytes(const TempFolder& folder) {
    const std::string path = folder.File("source.db");
    {
        // The inner scope closes the store before its file is read. Nothing calls Save() here, so
        // it is the destructor that puts the 300 values, about 60,000 bytes of text, into the
        // file.
        PlayerPrefs prefs(path);
        for (int i = 0; i < 300; ++i) {
            prefs.SetString("key" + std::to_string(i), std::string(200, 'x'));
        }
    }
    return ReadBytes(path);
}

// Builds a database through a raw SQLite connection, without the store taking part. Callers
// sharing one folder must pass different names, or the second SQL script would run on the first
// one's database.
std::string ForeignDatabaseBytes(const TempFolder& folder, const std::string& name, const std::string& sql) {
    const std::string path = folder.File(name);
    // ASSERT_TRUE would not compile here, because it returns without a value and this function
    // returns a string.
    EXPECT_TRUE(storetest::ExecRaw(path, sql));
    return ReadBytes(path);
}

// One input for the recovery test: bytes to plant at the store's path, with the name shown when a
// check fails.
struct DamagedFile {
    std::string name;
    std::string bytes;
    std::string walBytes;  // a write-ahead log left beside it, when not empty
};

// Plants each damaged or foreign file, opens a store on it, and checks three things in turn: the
// old bytes were moved aside whole, the new store takes values, and those values survive a reopen
// without a second file being put aside.
TEST(PlayerPrefsRecoveryTest, DamagedFileIsKeptAsideAndAFreshStoreWorks) {
    TempFolder sources;
    const std::string real = RealStoreBytes(sources);
    // The cuts below depend on this size. Above 8192 bytes, removing the last 4096 still leaves
    // more than the first page, so the truncated cases differ from one another and substr gets a
    // valid length.
    ASSERT_GT(real.size(), 8192u);
    // The explicit length 16 keeps the terminating NUL that belongs to the SQLite header string; a
    // plain literal would stop before it. With 4080 bytes of noise this case is 4096 bytes long,
    // so it has a valid start and nothing readable after it.
    const std::vector<DamagedFile> cases = {
        {"random bytes", RandomBytes(8192, 1), ""},
        {"text", "volume=0.7\nstars=3\n", ""},
        {"database magic then noise", std::string("SQLite format 3\0", 16) + RandomBytes(4080, 2), ""},
        {"truncated inside the header", real.substr(0, 50), ""},
        {"truncated to the first page", real.substr(0, 4096), ""},
        {"truncated to half", real.substr(0, real.size() / 2), ""},
        {"last page missing", real.substr(0, real.size() - 4096), ""},
        {"a table of our name with other columns",
         ForeignDatabaseBytes(sources, "columns.db",
                              "CREATE TABLE prefs(a, b); INSERT INTO prefs VALUES(1, 2);"),
         ""},
        {"a table of our name without a unique key",
         ForeignDatabaseBytes(sources, "nokey.db",
                              "CREATE TABLE prefs(key TEXT, type INTEGER, value); "
                              "INSERT INTO prefs VALUES('a', 0, 1), ('a', 0, 2);"),
         ""},
        {"noise with a log beside it", RandomBytes(4096, 3), RandomBytes(5000, 4)},
        // Healthy databases of another program: never changed, not even by adding our table.
        {"another program's database",
         ForeignDatabaseBytes(sources, "notes.db",
                              "CREATE TABLE notes(id INTEGER PRIMARY KEY, text); "
                              "INSERT INTO notes(text) VALUES('shopping list');"),
         ""},
        {"our table beside another program's",
         ForeignDatabaseBytes(
             sources, "mixed.db",
             "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value); "
             "INSERT INTO prefs VALUES('LvlsPrefs', 2, '3--'); CREATE TABLE contacts(name);"),
         ""},
        {"our table with another program's index",
         ForeignDatabaseBytes(
             sources, "indexed.db",
             "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value); "
             "CREATE INDEX by_value ON prefs(value);"),
         ""},
        {"only a view", ForeignDatabaseBytes(sources, "view.db", "CREATE VIEW answer AS SELECT 42;"), ""},
    };
    for (const DamagedFile& damaged : cases) {
        SCOPED_TRACE(damaged.name);
        // A new folder for each case, so that the count of files put aside starts from zero and no
        // log left by an earlier case is found beside the new file.
        TempFolder folder;
        const std::string path = folder.File("prefs.db");
        WriteBytes(path, damaged.bytes);
        if (!damaged.walBytes.empty()) {
            WriteBytes(path + "-wal", damaged.walBytes);
        }

        // Capturing starts just before the constructor and ends right after it, so the log holds
        // what opening the file printed and nothing from the later saves.
        testing::internal::CaptureStderr();
        std::string asidePath;
        {
            PlayerPrefs prefs(path);
            const std::string log = testing::internal::GetCapturedStderr();
            const std::vector<std::string> aside = AsideFiles(path);
            // Must be an ASSERT, since aside[0] on the next line needs an element to exist.
            ASSERT_EQ(aside.size(), 1u);
            asidePath = aside[0];
            EXPECT_TRUE(ReadBytes(asidePath) == damaged.bytes);  // no byte dump on failure
            if (!damaged.walBytes.empty()) {
                EXPECT_TRUE(ReadBytes(asidePath + "-wal") == damaged.walBytes);
            }
            // Only companions with content are worth keeping.
            EXPECT_EQ(std::filesystem::exists(asidePath + "-wal"), !damaged.walBytes.empty());
            // No case plants a shared-memory file, so one beside the kept file would have been
            // created while the store was looking at the damaged database.
            EXPECT_FALSE(std::filesystem::exists(asidePath + "-shm"));
            EXPECT_EQ(LogLines(log), 1) << log;
            // The single log line has to name the kept file, so that a user can find the old data.
            EXPECT_NE(log.find(asidePath), std::string::npos) << log;

            EXPECT_TRUE(prefs.IsPersistent());
            EXPECT_TRUE(prefs.Entries().empty());
            prefs.SetString("LvlsPrefs", "1" + std::string(199, '-'));
            EXPECT_TRUE(prefs.Save());
            prefs.SetInt("PlayerAge", 21);  // left for the destructor
        }
        // The first store has been destroyed by now. One value was written by Save() and the other
        // by the destructor, so both routes into the fresh file are checked.
        PlayerPrefs reopened(path);
        EXPECT_EQ(reopened.GetString("LvlsPrefs"), "1" + std::string(199, '-'));
        EXPECT_EQ(reopened.GetInt("PlayerAge"), 21);
        // Comparing the whole list shows both that the kept file is still there and that the
        // reopen found nothing to put aside.
        EXPECT_EQ(AsideFiles(path), std::vector<std::string>{asidePath});
        EXPECT_EQ(storetest::IntegrityCheck(path), "ok");
    }
}

// A file of zero bytes holds nothing worth keeping, so it is used in place and no copy appears
// beside it.
TEST(PlayerPrefsRecoveryTest, EmptyFileIsANewStore) {
    TempFolder folder;
    const std::string path = folder.File("prefs.db");
    WriteBytes(path, "");
    {
        PlayerPrefs prefs(path);
        EXPECT_TRUE(prefs.IsPersistent());
        EXPECT_TRUE(prefs.Entries().empty());
        prefs.SetInt("HouseAdsFirstStart", 1);
    }
    EXPECT_TRUE(AsideFiles(path).empty());
    EXPECT_EQ(PlayerPrefs(path).GetInt("HouseAdsFirstStart"), 1);
}

// Damage that happens again within the same second must not replace what was kept the first time.
TEST(PlayerPrefsRecoveryTest, RepeatedDamageNeverOverwritesAKeptFile) {
    TempFolder folder;
    const std::string path = folder.File("prefs.db");
    std::vector<std::string> originals;
    for (unsigned round = 0; round < 3; ++round) {
        // Sizes 3000, 3001 and 3002 with seeds 10, 11 and 12 make three different contents, so a
        // lost or overwritten file shows up in the final comparison.
        originals.push_back(RandomBytes(3000 + round, 10 + round));
        WriteBytes(path, originals.back());
        testing::internal::CaptureStderr();
        // The store lives until the end of the round, so it is closed before the next round writes
        // noise over its fresh file.
        PlayerPrefs prefs(path);
        testing::internal::GetCapturedStderr();
        EXPECT_TRUE(prefs.IsPersistent());
    }
    std::vector<std::string> kept;
    for (const std::string& aside : AsideFiles(path)) {
        kept.push_back(ReadBytes(aside));
    }
    // Directory order is unspecified and says nothing about which round came first, so both lists
    // are sorted and compared by content.
    std::sort(kept.begin(), kept.end());
    std::sort(originals.begin(), originals.end());
    EXPECT_EQ(kept, originals);
}

// Rows that do not decode as their stated type are skipped, the rest of the file is used as it is.
TEST(PlayerPrefsRecoveryTest, UnreadableRowsAreSkippedWithoutLosingTheFile) {
    TempFolder folder;
    const std::string path = folder.File("prefs.db");
    {
        // This first store creates the table and one good row, then closes, so that the raw
        // inserts below have a table to go into.
        PlayerPrefs prefs(path);
        prefs.SetInt("good", 5);
    }
    // Each row breaks one rule: type 9 is none of the types used here, 1099511627776 is 2^40 and
    // does not fit a 32-bit int, 'abc' is no number, and NULL is no string.
    ASSERT_TRUE(storetest::ExecRaw(path,
                                   "INSERT INTO prefs VALUES('unknown type', 9, 1);"
                                   "INSERT INTO prefs VALUES('int too wide', 0, 1099511627776);"
                                   "INSERT INTO prefs VALUES('float as text', 1, 'abc');"
                                   "INSERT INTO prefs VALUES('string as null', 2, NULL);"));
    testing::internal::CaptureStderr();
    {
        PlayerPrefs prefs(path);
        const std::string log = testing::internal::GetCapturedStderr();
        // Four bad rows still give one line, not one line per row.
        EXPECT_EQ(LogLines(log), 1) << log;
        EXPECT_TRUE(prefs.IsPersistent());
        EXPECT_EQ(prefs.GetInt("good"), 5);
        for (const char* key : {"unknown type", "int too wide", "float as text", "string as null"}) {
            EXPECT_FALSE(prefs.HasKey(key)) << key;
        }
        prefs.SetInt("int too wide", 6);  // a new value replaces the unreadable row
    }
    EXPECT_TRUE(AsideFiles(path).empty());
    // The output of this open is taken off stderr but not checked.
    testing::internal::CaptureStderr();
    PlayerPrefs prefs(path);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(prefs.GetInt("int too wide"), 6);
}

// When no file can be opened, the store still has to hold values for the session while reporting
// that they will not last.
TEST(PlayerPrefsRecoveryTest, UnusableLocationRunsInMemoryAndTouchesNothing) {
    TempFolder folder;
    const std::string plainFile = folder.File("plain.txt");
    WriteBytes(plainFile, "not a folder");
    const std::string existingFolder = folder.File("taken");
    std::filesystem::create_directory(existingFolder);
    WriteBytes(existingFolder + "/inside", "keep");

    // The first path cannot be created because its parent is not a directory, the second names a
    // directory where a file is needed, and the third is empty.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"folder is a plain file", plainFile + "/sub/prefs.db"},
        {"file is a folder", existingFolder},
        {"no name", ""},
    };
    for (const auto& [name, path] : cases) {
        SCOPED_TRACE(name);
        testing::internal::CaptureStderr();
        PlayerPrefs prefs(path);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(LogLines(log), 1) << log;
        EXPECT_FALSE(prefs.IsPersistent());
        prefs.SetInt("StarsEndlessCounter", 3);
        EXPECT_EQ(prefs.GetInt("StarsEndlessCounter"), 3);
        // Save() has to report failure even though the value can be read back, because nothing
        // reached a disk.
        EXPECT_FALSE(prefs.Save());
    }
    // These checks run after the stores in the loop were destroyed, so they also cover what the
    // destructors do.
    EXPECT_EQ(ReadBytes(plainFile), "not a folder");
    EXPECT_EQ(ReadBytes(existingFolder + "/inside"), "keep");
    EXPECT_TRUE(AsideFiles(existingFolder).empty());
}

}  // namespace
