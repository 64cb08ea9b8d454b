/*
 * Builds an identifier in one pass, where a pending word start decides whether the next letter is
 * capitalised.
 */
#include "tests/support/TestNames.h"

#include <cctype>

namespace thornvale::test {

std::string Identifier(std::string_view words) {
    // False past the end, so a trailing point or minus needs no check of its own.
    auto digit = [&](size_t i) {
        return i < words.size() && std::isdigit(static_cast<unsigned char>(words[i]));
    };
    std::string out;
    bool wordStart = true;
    for (size_t i = 0; i < words.size(); ++i) {
        const auto c = static_cast<unsigned char>(words[i]);
        if (std::isalnum(c)) {
            out += wordStart ? static_cast<char>(std::toupper(c)) : static_cast<char>(c);
            wordStart = false;
        } else if (c == '.' && i > 0 && digit(i - 1) && digit(i + 1)) {
            // The word goes on: "1.236" gives "1_236", while the point in "end.next" starts a new
            // word.
            out += '_';
        } else if (c == '-' && wordStart && digit(i + 1)) {
            out += "Minus";
        } else if (c == '\'') {
            continue;  // "queue's" stays one word
        } else {
            wordStart = true;
        }
    }
    return out;
}

}  // namespace thornvale::test
