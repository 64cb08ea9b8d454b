#pragma once
// Quoting for the few places where a name or text becomes part of SQL text itself (the language
// tables' columns, the language sheets' SQL). Everything else binds its values as arguments.

#include <string>
#include <string_view>

namespace Kovalt::Sql {

namespace detail {
inline std::string Quoted(std::string_view text, char quote) {
    std::string out(1, quote);
    for (char c : text) {
        out += c;
        if (c == quote) out += quote;
    }
    return out + quote;
}
}  // namespace detail

// "name", with inner double quotes doubled.
inline std::string QuoteIdentifier(std::string_view name) {
    return detail::Quoted(name, '"');
}
// 'text', with inner single quotes doubled.
inline std::string QuoteLiteral(std::string_view text) {
    return detail::Quoted(text, '\'');
}

}  // namespace Kovalt::Sql
