#include "Engine/Storage/PrefsDatabase.h"

#include <sqlite3.h>

#include <bit>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

#include "Engine/Storage/StoreFiles.h"

namespace qe {
namespace {

// A second copy of the game holding the write lock should stall a frame, not the game.
constexpr int kBusyTimeoutMs = 500;

// Stored type codes; they are part of the file format, so never renumber them.
constexpr std::int64_t kIntCode = 0;
constexpr std::int64_t kFloatCode = 1;
constexpr std::int64_t kStringCode = 2;

std::int64_t CodeOf(PrefType type) {
    switch (type) {
        case PrefType::Int:
            return kIntCode;
        case PrefType::Float:
            return kFloatCode;
        case PrefType::String:
            return kStringCode;
    }
    return kIntCode;
}

bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

PrefsDatabase::OpenResult FaultKind(int rc) {
    return IsDamage(rc) ? PrefsDatabase::OpenResult::Unusable : PrefsDatabase::OpenResult::Failed;
}

// Floats are stored as their 32-bit pattern: a REAL column would turn NaN into NULL and -0 into 0.
bool DecodeValue(sqlite3_stmt* row, PrefValue& out) {
    const std::int64_t code = sqlite3_column_int64(row, 1);
    const int storage = sqlite3_column_type(row, 2);
    if (code == kIntCode || code == kFloatCode) {
        if (storage != SQLITE_INTEGER) {
            return false;
        }
        const std::int64_t number = sqlite3_column_int64(row, 2);
        if (code == kIntCode) {
            if (number < std::numeric_limits<std::int32_t>::min() ||
                number > std::numeric_limits<std::int32_t>::max()) {
                return false;
            }
            out = PrefValue::OfInt(static_cast<std::int32_t>(number));
        } else {
            if (number < 0 || number > std::numeric_limits<std::uint32_t>::max()) {
                return false;
            }
            out = PrefValue::OfFloat(std::bit_cast<float>(static_cast<std::uint32_t>(number)));
        }
        return true;
    }
    if (code == kStringCode) {
        if (storage != SQLITE_BLOB && storage != SQLITE_TEXT) {
            return false;
        }
        const void* bytes = sqlite3_column_blob(row, 2);
        const int size = sqlite3_column_bytes(row, 2);
        out = PrefValue::OfString(
            bytes == nullptr ? std::string()
                             : std::string(static_cast<const char*>(bytes), static_cast<size_t>(size)));
        return true;
    }
    return false;
}

// An SQLite file address for a plain path: only bytes that are safe in one pass unescaped, so no
// name can add a query parameter of its own.
std::string FileUri(const std::string& path) {
    static const char* kHex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '_' || c == '-' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xF];
        }
    }
    return uri;
}

// True when no write-ahead log with content lies beside the file: then reading the main file alone,
// without any companion, shows everything the store holds.
bool NoLogWithContent(const std::string& path) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path + "-wal", ec);
    if (!std::filesystem::is_regular_file(status)) return true;
    return std::filesystem::file_size(path + "-wal", ec) == 0 && !ec;
}

}  // namespace

void PrefsDatabase::DbCloser::operator()(sqlite3* handle) const {
    sqlite3_close_v2(handle);
}

void PrefsDatabase::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

PrefsDatabase::PrefsDatabase() = default;

PrefsDatabase::~PrefsDatabase() {
    Close();
}

void PrefsDatabase::Close() {
    upsertStatement.reset();
    deleteStatement.reset();
    deleteAllStatement.reset();
    db.reset();
}

std::string PrefsDatabase::LastError() const {
    return db ? sqlite3_errmsg(db.get()) : "no database";
}

bool PrefsDatabase::Exec(const char* sql, std::string& problem) {
    if (sqlite3_exec(db.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK) {
        return true;
    }
    problem = LastError();
    return false;
}

bool PrefsDatabase::Prepare(const char* sql, Statement& out, int& rc) {
    sqlite3_stmt* raw = nullptr;
    rc = sqlite3_prepare_v2(db.get(), sql, -1, &raw, nullptr);
    out.reset(raw);
    return rc == SQLITE_OK;
}

PrefsDatabase::OpenResult PrefsDatabase::Open(const std::string& path, std::vector<Row>& rows,
                                              int& skippedRows, std::string& problem) {
    Close();
    rows.clear();
    skippedRows = 0;
    std::error_code ec;
    const bool existed = std::filesystem::exists(path, ec);

    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db.reset(raw);
    if (rc != SQLITE_OK) {
        problem = LastError();
        Close();
        return FaultKind(rc);
    }
    const OpenResult result = Configure(path, rows, skippedRows, problem);
    if (result == OpenResult::Failed) {
        // A store that cannot be written may still be read: its values are the player's progress.
        Close();
        std::vector<Row> readRows;
        int readSkipped = 0;
        std::string readProblem;
        const OpenResult read = ReadWithoutWriting(path, readRows, readSkipped, readProblem);
        if (read == OpenResult::Failed) return OpenResult::Failed;  // with what the first try read
        rows = std::move(readRows);
        skippedRows = readSkipped;
        if (read == OpenResult::Unusable) problem = readProblem;
        return read == OpenResult::Ok ? OpenResult::ReadOnly : read;
    }
    if (result != OpenResult::Ok) {
        Close();
        return result;
    }
    if (!existed) {
        StoreFiles::SyncFolderOf(path);
    }
    return OpenResult::Ok;
}

PrefsDatabase::OpenResult PrefsDatabase::ReadWithoutWriting(const std::string& path, std::vector<Row>& rows,
                                                            int& skippedRows, std::string& problem) {
    // First as a reader that still sees a write-ahead log; then, when there is no log to see, as a
    // file that nothing changes, which needs no companion files at all (a folder we may not write).
    OpenResult result = OpenResult::Failed;
    for (const char* mode : {"?mode=ro", "?immutable=1"}) {
        if (std::string(mode) == "?immutable=1" && !NoLogWithContent(path)) break;
        rows.clear();
        skippedRows = 0;
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open_v2((FileUri(path) + mode).c_str(), &raw,
                                       SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        db.reset(raw);
        bool tableExisted = false;
        if (rc != SQLITE_OK) {
            problem = LastError();
            result = FaultKind(rc);
        } else {
            sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
            KeepFilesOnClose(true);
            result = QuickCheck(problem);
            if (result == OpenResult::Ok) result = CheckOwnership(problem);
            if (result == OpenResult::Ok) result = LoadRows(rows, skippedRows, tableExisted, problem);
        }
        Close();
        if (result != OpenResult::Failed) break;
    }
    if (result != OpenResult::Ok) rows.clear();
    return result;
}

PrefsDatabase::OpenResult PrefsDatabase::CheckOwnership(std::string& problem) {
    // Anything in the file but our table and the index of its key belongs to another program.
    Statement others;
    int rc = SQLITE_OK;
    if (!Prepare("SELECT name FROM sqlite_schema WHERE NOT (type = 'table' AND name = 'prefs') AND "
                 "NOT (type = 'index' AND tbl_name = 'prefs' AND name LIKE 'sqlite\\_autoindex\\_prefs\\_%' "
                 "ESCAPE '\\') LIMIT 1",
                 others, rc)) {
        problem = LastError();
        return FaultKind(rc);
    }
    rc = sqlite3_step(others.get());
    if (rc == SQLITE_DONE) return OpenResult::Ok;
    if (rc != SQLITE_ROW) {
        problem = LastError();
        return FaultKind(rc);
    }
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(others.get(), 0));
    problem = "not a preference store: it holds \"" + std::string(name ? name : "") + "\" of another program";
    return OpenResult::Unusable;
}

PrefsDatabase::OpenResult PrefsDatabase::Configure(const std::string& path, std::vector<Row>& rows,
                                                   int& skippedRows, std::string& problem) {
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
    // Until the file has passed the check, closing must leave it and its log byte for byte as they
    // were: by default the last connection checkpoints the log into the file and deletes it.
    KeepFilesOnClose(true);
    if (OpenResult checked = QuickCheck(problem); checked != OpenResult::Ok) {
        return checked;
    }
    // A file of another program is never changed, not even by adding our table to it.
    if (OpenResult own = CheckOwnership(problem); own != OpenResult::Ok) {
        return own;
    }
    // Read before anything writes, so a file we may not write still shows its values.
    bool tableExisted = false;
    if (OpenResult loaded = LoadRows(rows, skippedRows, tableExisted, problem); loaded != OpenResult::Ok) {
        return loaded;
    }
    // A table of our name but another shape is not ours; find out before changing a byte of it.
    if (tableExisted) {
        if (OpenResult writers = PrepareWriters(problem); writers != OpenResult::Ok) {
            return writers;
        }
    }

    Statement mode;
    int rc = SQLITE_OK;
    if (!Prepare("PRAGMA journal_mode=WAL", mode, rc) || sqlite3_step(mode.get()) != SQLITE_ROW) {
        problem = LastError();
        return FaultKind(sqlite3_errcode(db.get()));
    }
    const auto* modeName = reinterpret_cast<const char*>(sqlite3_column_text(mode.get(), 0));
    if (modeName == nullptr || std::string(modeName) != "wal") {
        problem = "cannot use a write-ahead log for " + path;
        return OpenResult::Failed;
    }
    mode.reset();

    // FULL syncs the log on every commit: a Save() that returned is on the disk.
    if (!Exec("PRAGMA synchronous=FULL", problem) ||
        !Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)",
              problem)) {
        return FaultKind(sqlite3_errcode(db.get()));
    }
    if (!tableExisted) {
        if (OpenResult writers = PrepareWriters(problem); writers != OpenResult::Ok) {
            return writers;
        }
    }
    KeepFilesOnClose(false);
    return OpenResult::Ok;
}

PrefsDatabase::OpenResult PrefsDatabase::PrepareWriters(std::string& problem) {
    int rc = SQLITE_OK;
    const bool prepared = Prepare(
                              "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                              "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                              upsertStatement, rc) &&
                          Prepare("DELETE FROM prefs WHERE key = ?1", deleteStatement, rc) &&
                          Prepare("DELETE FROM prefs", deleteAllStatement, rc);
    if (prepared) {
        return OpenResult::Ok;
    }
    problem = LastError();
    // Plain errors here mean a missing column or no unique key: the shape is wrong.
    return (rc & 0xff) == SQLITE_ERROR || IsDamage(rc) ? OpenResult::Unusable : OpenResult::Failed;
}

void PrefsDatabase::KeepFilesOnClose(bool keep) {
    int flag = keep ? 1 : 0;
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, flag, nullptr);
    sqlite3_file_control(db.get(), "main", SQLITE_FCNTL_PERSIST_WAL, &flag);
}

PrefsDatabase::OpenResult PrefsDatabase::QuickCheck(std::string& problem) {
    Statement check;
    int rc = SQLITE_OK;
    if (!Prepare("PRAGMA quick_check", check, rc)) {
        problem = LastError();
        return FaultKind(rc);
    }
    // A healthy file answers with the single row "ok"; anything else lists what is wrong.
    int messages = 0;
    std::string firstMessage;
    while ((rc = sqlite3_step(check.get())) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        if (messages++ == 0) {
            firstMessage = text ? text : "";
        }
    }
    if (rc != SQLITE_DONE) {
        problem = LastError();
        return FaultKind(rc);
    }
    if (messages != 1 || firstMessage != "ok") {
        problem = "integrity check failed: " + firstMessage;
        return OpenResult::Unusable;
    }
    return OpenResult::Ok;
}

PrefsDatabase::OpenResult PrefsDatabase::LoadRows(std::vector<Row>& rows, int& skippedRows, bool& tableExists,
                                                  std::string& problem) {
    Statement exists;
    int rc = SQLITE_OK;
    if (!Prepare("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", exists, rc)) {
        problem = LastError();
        return FaultKind(rc);
    }
    rc = sqlite3_step(exists.get());
    tableExists = rc == SQLITE_ROW;
    if (rc == SQLITE_DONE) {
        return OpenResult::Ok;  // a new file
    }
    if (rc != SQLITE_ROW) {
        problem = LastError();
        return FaultKind(rc);
    }

    Statement select;
    if (!Prepare("SELECT key, type, value FROM prefs", select, rc)) {
        problem = LastError();
        return (rc & 0xff) == SQLITE_ERROR ? OpenResult::Unusable : FaultKind(rc);
    }
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        Row row;
        // Types are read before the values: reading a value may convert it.
        if (sqlite3_column_type(select.get(), 0) == SQLITE_NULL || !DecodeValue(select.get(), row.value)) {
            ++skippedRows;
            continue;
        }
        const auto* key = static_cast<const char*>(sqlite3_column_blob(select.get(), 0));
        const int keySize = sqlite3_column_bytes(select.get(), 0);
        row.key.assign(key ? key : "", static_cast<size_t>(keySize));
        rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) {
        problem = LastError();
        rows.clear();
        return FaultKind(rc);
    }
    return OpenResult::Ok;
}

bool PrefsDatabase::WriteChanges(bool clearAll, const std::vector<Change>& changes) {
    if (clearAll) {
        sqlite3_reset(deleteAllStatement.get());
        if (sqlite3_step(deleteAllStatement.get()) != SQLITE_DONE) {
            return false;
        }
    }
    for (const Change& change : changes) {
        sqlite3_stmt* statement = change.value ? upsertStatement.get() : deleteStatement.get();
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        const std::string& key = *change.key;
        int rc = sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (rc == SQLITE_OK && change.value) {
            const PrefValue& value = *change.value;
            rc = sqlite3_bind_int64(statement, 2, CodeOf(value.type));
            if (rc == SQLITE_OK) {
                switch (value.type) {
                    case PrefType::Int:
                        rc = sqlite3_bind_int64(statement, 3, value.intValue);
                        break;
                    case PrefType::Float:
                        rc = sqlite3_bind_int64(statement, 3, std::bit_cast<std::uint32_t>(value.floatValue));
                        break;
                    case PrefType::String:
                        // data() is never null, so an empty string stays an empty value, not NULL.
                        rc = sqlite3_bind_blob64(statement, 3, value.stringValue.data(),
                                                 value.stringValue.size(), SQLITE_STATIC);
                        break;
                }
            }
        }
        const bool done = rc == SQLITE_OK && sqlite3_step(statement) == SQLITE_DONE;
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        if (!done) {
            return false;
        }
    }
    return true;
}

bool PrefsDatabase::Write(bool clearAll, const std::vector<Change>& changes, std::string& problem) {
    if (!db) {
        problem = "no database";
        return false;
    }
    if (!Exec("BEGIN IMMEDIATE", problem)) {
        return false;
    }
    if (WriteChanges(clearAll, changes) && Exec("COMMIT", problem)) {
        return true;
    }
    if (problem.empty()) {
        problem = LastError();
    }
    // A failed COMMIT can leave the transaction open; undo it so the next Save starts clean.
    if (!sqlite3_get_autocommit(db.get())) {
        sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return false;
}

}  // namespace qe
