#pragma once
// Failures of the database layer. SqliteError carries SQLite's result code, so that callers can tell a
// file that is no database (or has another key) from a busy or unreadable one.

#include <stdexcept>
#include <string>

namespace Kovalt {

class SqliteError : public std::runtime_error {
public:
    SqliteError(int resultCode, const std::string& message)
        : std::runtime_error(message), code_(resultCode) {}
    // SQLite's primary result code (SQLITE_NOTADB, SQLITE_BUSY, ...); SQLITE_MISUSE for a closed connection.
    int Code() const { return code_; }
    // True when SQLite answered "file is encrypted or is not a database".
    bool IsNotADatabase() const;
    // True for a definite answer that the file cannot be read as a database: not a database (or another
    // key), or "database disk image is malformed". Busy, locked and I/O errors are not.
    bool IsUnreadableFile() const;

private:
    int code_;
};

// A cell read as a kind that its storage class is not.
class InvalidCastError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A typed single value read where there is no row or the cell is NULL.
class AbsentValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Kovalt
