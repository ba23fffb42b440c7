#pragma once
// The SQLite file behind the preference store: opening and checking it, loading every row, and
// writing a batch of changes as one durable transaction. Values only ever travel as bound
// parameters.
#include <memory>
#include <string>
#include <vector>

#include "Engine/Storage/PrefValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace qe {

class PrefsDatabase {
public:
    enum class OpenResult {
        Ok,        // open, checked, rows loaded, ready to write
        Unusable,  // the file is corrupt, not a database, or not one of ours; it was left untouched
        Failed,    // the file could not be opened for writing; rows read before the fault are kept
        ReadOnly,  // checked and rows loaded, but the file cannot be written; the file is closed again
    };

    struct Row {
        std::string key;
        PrefValue value;
    };

    // One change of a batch; a null value deletes the key.
    struct Change {
        const std::string* key;
        const PrefValue* value;
    };

    PrefsDatabase();
    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    // Rows that cannot be read back as a value of their stated type are counted in skippedRows.
    OpenResult Open(const std::string& path, std::vector<Row>& rows, int& skippedRows, std::string& problem);
    bool IsOpen() const { return db != nullptr; }
    void Close();

    // All or nothing: on failure the file keeps its previous contents.
    bool Write(bool clearAll, const std::vector<Change>& changes, std::string& problem);

private:
    struct DbCloser {
        void operator()(sqlite3* handle) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    OpenResult Configure(const std::string& path, std::vector<Row>& rows, int& skippedRows,
                         std::string& problem);
    OpenResult ReadWithoutWriting(const std::string& path, std::vector<Row>& rows, int& skippedRows,
                                  std::string& problem);
    OpenResult CheckOwnership(std::string& problem);
    void KeepFilesOnClose(bool keep);
    OpenResult QuickCheck(std::string& problem);
    OpenResult LoadRows(std::vector<Row>& rows, int& skippedRows, bool& tableExists, std::string& problem);
    OpenResult PrepareWriters(std::string& problem);
    bool Exec(const char* sql, std::string& problem);
    bool Prepare(const char* sql, Statement& out, int& rc);
    bool WriteChanges(bool clearAll, const std::vector<Change>& changes);
    std::string LastError() const;

    std::unique_ptr<sqlite3, DbCloser> db;
    Statement upsertStatement;
    Statement deleteStatement;
    Statement deleteAllStatement;
};

}  // namespace qe
