#pragma once
// A small read-only view of a database for the content checks: every cell with its own storage
// class, exactly as SQLite stores it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;

namespace thornvale::test::content {

struct Cell {
    enum class Kind { Integer, Real, Text, Blob, Null };
    Kind kind = Kind::Null;
    int64_t integer = 0;
    double real = 0;
    std::string text;  // text and blob cells

    bool IsNumber() const { return kind == Kind::Integer || kind == Kind::Real; }
    double Number() const { return kind == Kind::Integer ? static_cast<double>(integer) : real; }
    // The cell as a reader would print it in a message.
    std::string Show() const;
    static const char* KindName(Kind kind);
};

struct Table {
    std::vector<std::string> columns;
    std::vector<std::vector<Cell>> rows;
    // Index of a column, or -1.
    int Column(const std::string& name) const;
};

using Query = std::function<Table(const std::string& sql)>;

// An open database file (keyed when a password is given) or an in-memory one.
class SqlReader {
public:
    // Opens a file read-only; throws with SQLite's message when it cannot be read with that key.
    static std::unique_ptr<SqlReader> OpenFile(const std::string& path, const std::string& password);
    static std::unique_ptr<SqlReader> InMemory();
    ~SqlReader();

    Table Run(const std::string& sql) const;
    // Runs statements that return nothing (building test databases).
    void Execute(const std::string& sql);
    // An in-memory copy of every table and index, with the same schema and every cell in its own
    // storage class: a test can break the copy and leave the original alone.
    std::unique_ptr<SqlReader> CopyToMemory() const;
    Query AsQuery() const {
        return [this](const std::string& sql) { return Run(sql); };
    }

private:
    explicit SqlReader(sqlite3* db) : db_(db) {}
    sqlite3* db_;
};

}  // namespace thornvale::test::content
