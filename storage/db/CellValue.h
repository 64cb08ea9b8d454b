#pragma once
// One cell of a query result, typed by the storage class of that very cell (never by the column's
// declared type): 64-bit integer, 32-bit float, text, bytes or no value.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace Kovalt {

enum class CellType { Null, Integer, Real, Text, Blob };

class CellValue {
public:
    using Bytes = std::vector<uint8_t>;

    CellValue() = default;
    explicit CellValue(int64_t v) : value_(v) {}
    // A REAL cell: the stored 64-bit value is narrowed to 32 bits.
    explicit CellValue(float v) : value_(v) {}
    explicit CellValue(std::string v) : value_(std::move(v)) {}
    explicit CellValue(Bytes v) : value_(std::move(v)) {}

    CellType Type() const { return static_cast<CellType>(value_.index()); }
    bool IsNull() const { return Type() == CellType::Null; }
    bool IsInteger() const { return Type() == CellType::Integer; }
    bool IsReal() const { return Type() == CellType::Real; }
    bool IsText() const { return Type() == CellType::Text; }
    bool IsBlob() const { return Type() == CellType::Blob; }

    // Strict reads: a NULL cell fails with AbsentValueError, a cell of another class with InvalidCastError.
    int64_t AsInt64() const;
    float AsFloat() const;
    const std::string& AsText() const;
    const Bytes& AsBytes() const;

    bool operator==(const CellValue&) const = default;
    // For messages: the value and its storage class, e.g. "2.5 (REAL)".
    std::string Describe() const;

private:
    std::variant<std::monostate, int64_t, float, std::string, Bytes> value_;
};

const char* CellTypeName(CellType type);

}  // namespace Kovalt
