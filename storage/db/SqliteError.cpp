/*
 * Classifies failures by the low byte, the primary code: 267 & 0xff is 11, SQLITE_CORRUPT.
 */
#include "storage/db/SqliteError.h"

#include <sqlcipher/sqlite3.h>

namespace Kovalt {

bool SqliteError::IsNotADatabase() const {
    return (code_ & 0xff) == SQLITE_NOTADB;
}

bool SqliteError::IsUnreadableFile() const {
    return IsNotADatabase() || (code_ & 0xff) == SQLITE_CORRUPT;
}

}  // namespace Kovalt
