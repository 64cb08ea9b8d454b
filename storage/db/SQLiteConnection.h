#pragma once
// One connection to an encrypted SQLite (SQLCipher) file and the query forms that every database of the
// game runs: table, first row, single value (untyped and strictly typed) and non-query. Statements are
// prepared and released on every call; arguments bind positionally to the `?` placeholders.

#include <cstdint>
#include <optional>
#include <string>

#include "storage/db/CellValue.h"
#include "storage/db/DBArgument.h"
#include "storage/db/QueryTable.h"
#include "storage/db/SqliteError.h"

struct sqlite3;

namespace Kovalt {

class SQLiteConnection {
public:
    static constexpr int kBusyTimeoutMilliseconds = 100;

    enum class OpenMode {
        Create,     // reading and writing, making the file when it is missing
        ReadWrite,  // reading and writing a file that must exist
        // Reading a file that must exist. Closing such a connection never checkpoints a write-ahead
        // log into the file, and it refuses to roll a journal back into it.
        ReadOnly,
    };

    SQLiteConnection() = default;
    ~SQLiteConnection();
    SQLiteConnection(const SQLiteConnection&) = delete;
    SQLiteConnection& operator=(const SQLiteConnection&) = delete;
    SQLiteConnection(SQLiteConnection&& other) noexcept;
    SQLiteConnection& operator=(SQLiteConnection&& other) noexcept;

    // Opens the file in the mode (by default for reading and writing, creating it when missing), keys it
    // with the password when the password is not empty and sets the busy timeout. Keying does not test
    // the password: the first read fails when it is wrong. Fails with
    // "Could not open database file: {0} ({1})".
    void Open(const std::string& path, const std::string& password, OpenMode mode = OpenMode::Create);
    bool IsOpen() const { return db_ != nullptr; }
    // Closes the connection; nothing when it is not open.
    void Close();
    const std::string& Path() const { return path_; }

    // Re-keys the open file to the password and checks that it reads back; fails with
    // "Could not change password database file: {0} ({1})".
    void Rekey(const std::string& password);

    // "PRAGMA user_version": the first read of a file, which fails when the key is wrong.
    int64_t GetVersion();

    QueryTable GetData(const std::string& query, const DBArgs& args = {});
    std::optional<QueryRow> GetFirstRow(const std::string& query, const DBArgs& args = {});
    // First column of the first row; no value when there is no row or the cell is NULL.
    CellValue GetObject(const std::string& query, const DBArgs& args = {});
    // The first cell, which must be INTEGER (AbsentValueError for no row or NULL, InvalidCastError
    // otherwise).
    int64_t GetInt64(const std::string& query, const DBArgs& args = {});
    // The first cell, which must be REAL.
    float GetFloat(const std::string& query, const DBArgs& args = {});
    // The first cell, which must be TEXT; none for no row or a NULL cell.
    std::optional<std::string> GetText(const std::string& query, const DBArgs& args = {});
    // Runs a statement that returns no rows; the number of rows it changed.
    int SetData(const std::string& query, const DBArgs& args = {});
    // Runs every statement of an SQL script (no arguments).
    void ExecuteScript(const std::string& sql);

    sqlite3* Handle() const { return db_; }

private:
    class Statement;
    Statement Prepare(const std::string& query, const DBArgs& args);
    [[noreturn]] void Fail(int rc) const;

    sqlite3* db_ = nullptr;
    std::string path_;
};

}  // namespace Kovalt
