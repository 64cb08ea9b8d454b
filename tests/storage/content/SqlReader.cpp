// Reads SQLite databases, optionally encrypted with SQLCipher, into plain tables whose cells keep
// their storage class, and builds writable copies in memory. A reader owns its connection from
// opening to destruction. Queries go through Run, which collects the whole result before it
// returns, so no statement stays open between calls. CopyToMemory uses Run on the source and
// Execute plus bound inserts on the copy. SQLite failures are thrown as std::runtime_error. The
// macro has to stand before the SQLCipher header, which declares sqlite3_key only when it is
// defined.
#define SQLITE_HAS_CODEC 1
#include "tests/storage/content/SqlReader.h"

#include <sqlcipher/sqlite3.h>

#include <stdexcept>

namespace thornvale::test::content {

const char* Cell::KindName(Kind kind) {
    switch (kind) {
        case Kind::Integer:
            return "INTEGER";
        case Kind::Real:
            return "REAL";
        case Kind::Text:
            return "TEXT";
        case Kind::Blob:
            return "BLOB";
        case Kind::Null:
            return "NULL";
    }
    return "?";
}

// Text is quoted so that the text '5' can be told from the number 5 in a message. Reals print with
// six decimals, 0.5 as 0.500000, and the bytes of a blob are not printed.
std::string Cell::Show() const {
    switch (kind) {
        case Kind::Integer:
            return std::to_string(integer);
        case Kind::Real:
            return std::to_string(real);
        case Kind::Text:
            return "'" + text + "'";
        case Kind::Blob:
            return "<bytes>";
        case Kind::Null:
            return "NULL";
    }
    return "?";
}

// Names must match in letter case too, and of two columns with the same name the first wins. Test
// for -1 before using the result as an index.
int Table::Column(const std::string& name) const {
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i] == name) return static_cast<int>(i);
    return -1;
}

std::unique_ptr<SqlReader> SqlReader::OpenFile(const std::string& path, const std::string& password) {
    sqlite3* db = nullptr;
    // Read-only mode also means that a wrong path fails instead of creating an empty database.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite can leave a handle even when opening fails. Its message has to be copied before
        // the close frees it, and the handle is null only when memory ran out.
        std::string message = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw std::runtime_error(path + ": " + message);
    }
    // The reader takes the handle before the key is applied, so the throws below close the
    // connection through its destructor.
    std::unique_ptr<SqlReader> reader(new SqlReader(db));
    // The key has to be set before the first statement reads the file. An empty password skips
    // this step and the file is read as a plain database.
    if (!password.empty() && sqlite3_key(db, password.data(), static_cast<int>(password.size())) != SQLITE_OK)
        throw std::runtime_error(path + ": the key cannot be applied");
    reader->Run("SELECT count(*) FROM sqlite_master");  // fails here when the key is not the file's
    return reader;
}

std::unique_ptr<SqlReader> SqlReader::InMemory() {
    sqlite3* db = nullptr;
    if (sqlite3_open(":memory:", &db) != SQLITE_OK) throw std::runtime_error("no in-memory database");
    return std::unique_ptr<SqlReader>(new SqlReader(db));
}

SqlReader::~SqlReader() {
    sqlite3_close(db_);
}

// Only the first statement in sql is run, because the pointer to the rest is not asked for.
// Execute takes several.
Table SqlReader::Run(const std::string& sql) const {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string(sqlite3_errmsg(db_)) + " in: " + sql);
    Table table;
    int n = sqlite3_column_count(stmt);
    // Column names are taken before the first step, so a query without rows still reports its
    // columns. CopyToMemory counts them to build the insert for an empty table.
    for (int c = 0; c < n; ++c) table.columns.push_back(sqlite3_column_name(stmt, c));
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::vector<Cell> row(n);
        for (int c = 0; c < n; ++c) {
            Cell& cell = row[c];
            switch (sqlite3_column_type(stmt, c)) {
                case SQLITE_INTEGER:
                    cell.kind = Cell::Kind::Integer;
                    cell.integer = sqlite3_column_int64(stmt, c);
                    break;
                case SQLITE_FLOAT:
                    cell.kind = Cell::Kind::Real;
                    cell.real = sqlite3_column_double(stmt, c);
                    break;
                case SQLITE_TEXT:
                    cell.kind = Cell::Kind::Text;
                    // The length comes from SQLite and not from a terminator, so text with a zero
                    // byte inside is kept whole.
                    cell.text.assign(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)),
                                     sqlite3_column_bytes(stmt, c));
                    break;
                case SQLITE_BLOB:
                    cell.kind = Cell::Kind::Blob;
                    cell.text.assign(static_cast<const char*>(sqlite3_column_blob(stmt, c)),
                                     sqlite3_column_bytes(stmt, c));
                    break;
                default:
                    cell.kind = Cell::Kind::Null;
            }
        }
        table.rows.push_back(std::move(row));
    }
    // The message belongs to the connection and later calls can change it, so it is copied before
    // the statement is finalized. Finalizing comes before the throw so that a failed query leaves
    // no open statement.
    std::string error = rc == SQLITE_DONE ? "" : sqlite3_errmsg(db_);
    sqlite3_finalize(stmt);
    if (!error.empty()) throw std::runtime_error(error + " in: " + sql);
    return table;
}

std::unique_ptr<SqlReader> SqlReader::CopyToMemory() const {
    auto copy = InMemory();
    Table tables = Run("SELECT name, sql FROM sqlite_master WHERE type = 'table' ORDER BY rowid");
    for (const auto& t : tables.rows) {
        const std::string& name = t[0].text;
        copy->Execute(t[1].text);
        Table content = Run("SELECT * FROM \"" + name + "\"");
        std::string marks;
        // Three columns give "?, ?, ?".
        for (size_t c = 0; c < content.columns.size(); ++c) marks += c ? ", ?" : "?";
        sqlite3_stmt* insert = nullptr;
        std::string sql = "INSERT INTO \"" + name + "\" VALUES (" + marks + ")";
        if (sqlite3_prepare_v2(copy->db_, sql.c_str(), -1, &insert, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(copy->db_));
        for (const auto& row : content.rows) {
            // A statement has to be reset before it can be bound and stepped again. Old bindings
            // survive the reset, but each row binds all its columns anew.
            sqlite3_reset(insert);
            for (size_t c = 0; c < row.size(); ++c) {
                const Cell& cell = row[c];
                // SQLite numbers parameters from 1, columns from 0.
                int i = static_cast<int>(c) + 1;
                switch (cell.kind) {
                    case Cell::Kind::Integer:
                        sqlite3_bind_int64(insert, i, cell.integer);
                        break;
                    case Cell::Kind::Real:
                        sqlite3_bind_double(insert, i, cell.real);
                        break;
                    case Cell::Kind::Text:
                        sqlite3_bind_text(insert, i, cell.text.data(), static_cast<int>(cell.text.size()),
                                          SQLITE_TRANSIENT);
                        break;
                    case Cell::Kind::Blob:
                        sqlite3_bind_blob(insert, i, cell.text.data(), static_cast<int>(cell.text.size()),
                                          SQLITE_TRANSIENT);
                        break;
                    case Cell::Kind::Null:
                        sqlite3_bind_null(insert, i);
                        break;
                }
            }
            if (sqlite3_step(insert) != SQLITE_DONE) {
                std::string error = sqlite3_errmsg(copy->db_);
                sqlite3_finalize(insert);
                throw std::runtime_error(error);
            }
        }
        sqlite3_finalize(insert);
    }
    // Indexes that SQLite makes itself for UNIQUE or PRIMARY KEY have no SQL text; creating the
    // table has already made them in the copy.
    for (const auto& index :
         Run("SELECT sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL").rows)
        copy->Execute(index[0].text);
    return copy;
}

void SqlReader::Execute(const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        // SQLite allocates the message, so it is copied and then released with sqlite3_free before
        // the throw.
        std::string text = message ? message : "error";
        sqlite3_free(message);
        throw std::runtime_error(text);
    }
}

}  // namespace thornvale::test::content
