/*
 * Wraps one SQLCipher handle and turns SQLite's result codes into exceptions. Open must come
 * first; the queries then go through Prepare, which compiles the text and binds the arguments, and
 * step the Statement it returns. GetInt64, GetFloat and GetText build on GetObject and add their
 * own handling of a missing value. Results are copied out of the statement before it is finalised,
 * so they outlive it. ExecuteScript skips Prepare and hands the whole text to SQLite.
 */
#include "storage/db/SQLiteConnection.h"

#include <sqlcipher/sqlite3.h>

#include <utility>

namespace Kovalt {

// A prepared statement, always released when it goes out of scope.
class SQLiteConnection::Statement {
public:
    explicit Statement(sqlite3_stmt* s) : stmt_(s) {}
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    // The moved-from statement is left with null, which sqlite3_finalize ignores; otherwise both
    // objects would finalise the same handle.
    Statement(Statement&& o) noexcept : stmt_(std::exchange(o.stmt_, nullptr)) {}

    sqlite3_stmt* get() const { return stmt_; }

    std::shared_ptr<const ColumnNames> Columns() const {
        ColumnNames names;
        int n = sqlite3_column_count(stmt_);
        for (int i = 0; i < n; ++i) {
            const char* name = sqlite3_column_name(stmt_, i);
            names.emplace_back(name ? name : "");
        }
        return std::make_shared<const ColumnNames>(std::move(names));
    }

    // Must run while the statement stands on a row, since the storage class belongs to the cell
    // and can differ from row to row in one column.
    CellValue Cell(int i) const {
        switch (sqlite3_column_type(stmt_, i)) {
            case SQLITE_INTEGER:
                return CellValue(static_cast<int64_t>(sqlite3_column_int64(stmt_, i)));
            case SQLITE_FLOAT:
                // SQLite stores REAL as a double; the cell keeps only float precision, so 0.1
                // comes out as the nearest float.
                return CellValue(static_cast<float>(sqlite3_column_double(stmt_, i)));
            case SQLITE_TEXT: {
                auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
                // The size is asked for after the text, because fetching the text may convert it
                // and change its byte count. Passing the size keeps any NUL bytes inside the
                // value.
                int size = sqlite3_column_bytes(stmt_, i);
                return CellValue(std::string(text ? text : "", static_cast<size_t>(size)));
            }
            case SQLITE_BLOB: {
                // A zero-length blob gives a null pointer with size 0, which makes an empty range
                // and so an empty Bytes value, still distinct from NULL.
                auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(stmt_, i));
                int size = sqlite3_column_bytes(stmt_, i);
                return CellValue(CellValue::Bytes(data, data + size));
            }
            default:
                return CellValue();
        }
    }

    std::vector<CellValue> Row() const {
        std::vector<CellValue> cells;
        int n = sqlite3_column_count(stmt_);
        cells.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) cells.push_back(Cell(i));
        return cells;
    }

private:
    sqlite3_stmt* stmt_;
};

SQLiteConnection::~SQLiteConnection() {
    Close();
}

// The source is left with a null handle, so its destructor closes nothing.
SQLiteConnection::SQLiteConnection(SQLiteConnection&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), path_(std::move(other.path_)) {}

SQLiteConnection& SQLiteConnection::operator=(SQLiteConnection&& other) noexcept {
    if (this != &other) {
        Close();
        db_ = std::exchange(other.db_, nullptr);
        path_ = std::move(other.path_);
    }
    return *this;
}

void SQLiteConnection::Open(const std::string& path, const std::string& password, OpenMode mode) {
    // Reopening drops the old connection first, even if the new open then fails. db_ is set only
    // at the end, so after a failure the object counts as closed.
    Close();
    sqlite3* db = nullptr;
    int flags = mode == OpenMode::ReadOnly ? SQLITE_OPEN_READONLY
                : mode == OpenMode::Create ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                                           : SQLITE_OPEN_READWRITE;
    int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    // SQLite usually hands out a handle even when opening fails, and it must still be closed. With
    // no handle the close does nothing.
    auto failOpen = [&](int code) {
        std::string reason = sqlite3_errstr(code);
        sqlite3_close(db);
        throw SqliteError(code, "Could not open database file: " + path + " (" + reason + ")");
    };
    if (rc != SQLITE_OK) failOpen(rc);
    if (!password.empty()) {
        // The key goes to SQLCipher as bytes: never formatted into SQL, whatever characters it holds.
        rc = sqlite3_key(db, password.data(), static_cast<int>(password.size()));
        if (rc != SQLITE_OK) failOpen(rc);
    }
    // The timeout belongs to the handle, so each open has to set it again.
    sqlite3_busy_timeout(db, kBusyTimeoutMilliseconds);
    db_ = db;
    path_ = path;
}

void SQLiteConnection::Close() {
    // Makes a repeated Close harmless. path_ is kept, so Path() still names the last opened file
    // afterwards.
    if (!db_) return;
    // Every statement is finalised before its call returns, so the close cannot be held up by one.
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

void SQLiteConnection::Rekey(const std::string& password) {
    if (!db_) throw SqliteError(SQLITE_MISUSE, "Could not change password database file: (not open)");
    auto fail = [&](int code) {
        throw SqliteError(
            code, "Could not change password database file: " + path_ + " (" + sqlite3_errstr(code) + ")");
    };
    // SQLCipher's re-key answers OK even when the current key does not open the file, so the file is
    // read before and after: a failed re-key must never pass for a good one.
    auto readBack = [&] {
        sqlite3_stmt* s = nullptr;
        int rc = sqlite3_prepare_v2(db_, "SELECT count(*) FROM sqlite_master", -1, &s, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(s);
        sqlite3_finalize(s);
        // count(*) gives exactly one row even for an empty schema, so any other answer from the
        // step is a failure to read the file.
        if (rc != SQLITE_ROW) fail(rc);
    };
    readBack();
    int rc = sqlite3_rekey(db_, password.data(), static_cast<int>(password.size()));
    if (rc != SQLITE_OK) fail(rc);
    readBack();
}

void SQLiteConnection::Fail(int rc) const {
    // The handle's message describes its most recent failed call, so Fail has to run before
    // another call on the same handle. With no handle, only the generic text for the code is left.
    throw SqliteError(rc, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
}

SQLiteConnection::Statement SQLiteConnection::Prepare(const std::string& query, const DBArgs& args) {
    if (!db_) throw SqliteError(SQLITE_MISUSE, "The database connection is not open");
    sqlite3_stmt* raw = nullptr;
    // Only the first statement of the text counts; the rest is ignored.
    int rc = sqlite3_prepare_v2(db_, query.c_str(), static_cast<int>(query.size()), &raw, nullptr);
    // Owned from here on, so every throw below finalises it.
    Statement stmt(raw);
    if (rc != SQLITE_OK) Fail(rc);
    // Empty text or a lone SQL comment compiles without error but yields a null statement, which
    // could not be stepped.
    if (!raw) throw SqliteError(SQLITE_MISUSE, "The query holds no statement: \"" + query + "\"");
    // Arguments beyond the placeholders are ignored; placeholders without an argument stay NULL.
    int placeholders = sqlite3_bind_parameter_count(raw);
    for (int i = 0; i < placeholders && i < static_cast<int>(args.size()); ++i) {
        const auto& value = args[static_cast<size_t>(i)].Get();
        // SQLite numbers placeholders from 1: args[0] binds to index 1. With three placeholders
        // and two arguments, the loop binds 1 and 2 and leaves 3 as NULL.
        int index = i + 1;
        // The kinds are tried without conversion, so an argument keeps its own storage class. Text
        // and blobs are bound as SQLITE_TRANSIENT, which makes SQLite take its own copy.
        if (auto* v = std::get_if<int64_t>(&value))
            rc = sqlite3_bind_int64(raw, index, *v);
        else if (auto* d = std::get_if<double>(&value))
            rc = sqlite3_bind_double(raw, index, *d);
        else if (auto* s = std::get_if<std::string>(&value))
            rc = sqlite3_bind_text(raw, index, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
        else if (auto* b = std::get_if<DBArgument::Bytes>(&value))
            rc = sqlite3_bind_blob(raw, index, b->data(), static_cast<int>(b->size()), SQLITE_TRANSIENT);
        else
            rc = sqlite3_bind_null(raw, index);
        if (rc != SQLITE_OK) Fail(rc);
    }
    return stmt;
}

int64_t SQLiteConnection::GetVersion() {
    return GetInt64("PRAGMA user_version");
}

QueryTable SQLiteConnection::GetData(const std::string& query, const DBArgs& args) {
    Statement stmt = Prepare(query, args);
    QueryTable table(*stmt.Columns());
    for (;;) {
        int rc = sqlite3_step(stmt.get());
        if (rc == SQLITE_ROW) {
            table.AddRow(stmt.Row());
            continue;
        }
        // A step error must not pass for the end of the rows: a partial table would look complete.
        if (rc != SQLITE_DONE) Fail(rc);
        return table;
    }
}

std::optional<QueryRow> SQLiteConnection::GetFirstRow(const std::string& query, const DBArgs& args) {
    Statement stmt = Prepare(query, args);
    int rc = sqlite3_step(stmt.get());
    // Names and cells are copied before stmt goes out of scope. Later rows are never stepped, so
    // an error that would only arise there goes unnoticed.
    if (rc == SQLITE_ROW) return QueryRow(stmt.Columns(), stmt.Row());
    if (rc != SQLITE_DONE) Fail(rc);
    return std::nullopt;
}

CellValue SQLiteConnection::GetObject(const std::string& query, const DBArgs& args) {
    Statement stmt = Prepare(query, args);
    int rc = sqlite3_step(stmt.get());
    if (rc == SQLITE_ROW) return sqlite3_column_count(stmt.get()) > 0 ? stmt.Cell(0) : CellValue();
    if (rc == SQLITE_DONE) return CellValue();
    // Fail never returns, so this path needs no value.
    Fail(rc);
}

int64_t SQLiteConnection::GetInt64(const std::string& query, const DBArgs& args) {
    CellValue v = GetObject(query, args);
    // Absence is checked before the cast so that callers can tell a missing value from one of the
    // wrong kind.
    if (v.IsNull()) throw AbsentValueError("The query gave no value: \"" + query + "\"");
    return v.AsInt64();
}

float SQLiteConnection::GetFloat(const std::string& query, const DBArgs& args) {
    CellValue v = GetObject(query, args);
    if (v.IsNull()) throw AbsentValueError("The query gave no value: \"" + query + "\"");
    return v.AsFloat();
}

std::optional<std::string> SQLiteConnection::GetText(const std::string& query, const DBArgs& args) {
    CellValue v = GetObject(query, args);
    if (v.IsNull()) return std::nullopt;
    return v.AsText();
}

int SQLiteConnection::SetData(const std::string& query, const DBArgs& args) {
    Statement stmt = Prepare(query, args);
    // sqlite3_changes keeps the count of the last data change, so a statement that changed nothing
    // (a schema or transaction statement) would report an older count; the total tells them apart.
    int before = sqlite3_total_changes(db_);
    int rc = sqlite3_step(stmt.get());
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) Fail(rc);
    // If an UPDATE of 3 rows takes the total from 10 to 13, the result is 3. A CREATE TABLE run
    // next finds 13 before and after and gives 0, though sqlite3_changes would still say 3.
    return sqlite3_total_changes(db_) == before ? 0 : sqlite3_changes(db_);
}

void SQLiteConnection::ExecuteScript(const std::string& sql) {
    if (!db_) throw SqliteError(SQLITE_MISUSE, "The database connection is not open");
    char* error = nullptr;
    // Execution stops at the first failing statement. Those before it keep their effect unless the
    // script or the caller has opened a transaction and rolls it back.
    int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        // The message is copied before the buffer is released; SQLite allocated that buffer, so it
        // must go back through sqlite3_free.
        std::string message = error ? error : sqlite3_errstr(rc);
        sqlite3_free(error);
        throw SqliteError(rc, message);
    }
}

}  // namespace Kovalt
