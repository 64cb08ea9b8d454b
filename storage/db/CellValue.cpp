/*
 * Reads a query cell as exactly the type it was stored with and words the errors when that fails.
 * The typed reads share one helper, which converts nothing: a REAL 2.0 read as an integer fails
 * with "2 (REAL)" in the message.
 */
#include "storage/db/CellValue.h"

#include <sstream>

#include "storage/db/SqliteError.h"

namespace Kovalt {
namespace {

template <class T>
const T& Strict(const std::variant<std::monostate, int64_t, float, std::string, CellValue::Bytes>& v,
                CellType wanted, const CellValue& cell) {
    // NULL is tested first so that an absent value gets its own exception type rather than a cast
    // error.
    if (cell.IsNull())
        throw AbsentValueError(std::string("The cell has no value, expected ") + CellTypeName(wanted));
    if (auto* p = std::get_if<T>(&v)) return *p;
    throw InvalidCastError("Cannot read the cell " + cell.Describe() + " as " + CellTypeName(wanted));
}

}  // namespace

const char* CellTypeName(CellType type) {
    switch (type) {
        case CellType::Null:
            return "NULL";
        case CellType::Integer:
            return "INTEGER";
        case CellType::Real:
            return "REAL";
        case CellType::Text:
            return "TEXT";
        case CellType::Blob:
            return "BLOB";
    }
    // Reached when the value is none of the named enumerators.
    return "?";
}

int64_t CellValue::AsInt64() const {
    return Strict<int64_t>(value_, CellType::Integer, *this);
}
float CellValue::AsFloat() const {
    return Strict<float>(value_, CellType::Real, *this);
}
const std::string& CellValue::AsText() const {
    return Strict<std::string>(value_, CellType::Text, *this);
}
const CellValue::Bytes& CellValue::AsBytes() const {
    return Strict<Bytes>(value_, CellType::Blob, *this);
}

std::string CellValue::Describe() const {
    std::ostringstream out;
    // Type() is the variant's index cast to CellType, so the alternatives of value_ must stay in
    // the enum's order, or std::get below would throw.
    switch (Type()) {
        case CellType::Null:
            // Returns at once, since the suffix added below would give "NULL (NULL)".
            return "NULL";
        case CellType::Integer:
            out << std::get<int64_t>(value_);
            break;
        case CellType::Real:
            out << std::get<float>(value_);
            break;
        case CellType::Text:
            out << '"' << std::get<std::string>(value_) << '"';
            break;
        case CellType::Blob:
            out << std::get<Bytes>(value_).size() << " bytes";
            break;
    }
    out << " (" << CellTypeName(Type()) << ")";
    return out.str();
}

}  // namespace Kovalt
