#pragma once
// One positional argument of a statement. The kinds bind as SQLite values: no value -> NULL; integers
// (8 to 64 bits, a boolean as 1 or 0, an enumeration as its number) -> INTEGER; 32- and 64-bit
// floats -> REAL; text -> TEXT; bytes -> BLOB.

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace Kovalt {

class DBArgument {
public:
    using Bytes = std::vector<uint8_t>;
    using Value = std::variant<std::monostate, int64_t, double, std::string, Bytes>;

    DBArgument() = default;
    DBArgument(std::nullptr_t) {}                       // NOLINT: arguments are written as a plain list
    DBArgument(std::nullopt_t) {}                       // NOLINT
    DBArgument(bool v) : value_(int64_t{v ? 1 : 0}) {}  // NOLINT
    template <class I>
    requires(std::integral<I> && !std::same_as<I, bool>) DBArgument(I v)
        : value_(static_cast<int64_t>(v)) {}  // NOLINT
    template <class F>
    requires std::floating_point<F> DBArgument(F v) : value_(static_cast<double>(v)) {}  // NOLINT
    template <class E>
    requires std::is_enum_v<E> DBArgument(E v) : value_(static_cast<int64_t>(v)) {}  // NOLINT
    DBArgument(const char* v) : value_(std::string(v)) {}                            // NOLINT
    DBArgument(std::string v) : value_(std::move(v)) {}                              // NOLINT
    DBArgument(std::string_view v) : value_(std::string(v)) {}                       // NOLINT
    DBArgument(Bytes v) : value_(std::move(v)) {}                                    // NOLINT
    template <class T>
    DBArgument(const std::optional<T>& v) {  // NOLINT
        if (v) *this = DBArgument(*v);
    }

    const Value& Get() const { return value_; }

private:
    Value value_;
};

using DBArgs = std::vector<DBArgument>;

}  // namespace Kovalt
