#pragma once
// Formatting and capitalisation of localised texts: numbered placeholders ("{0}", "{1}") filled
// with the arguments' text forms, and upper-casing of letters in any script the game's fonts
// show (Vietnamese included).

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Kovalt::Language {

// One format argument, kept as its text form (numbers in their shortest round-trip form in plain
// digits: 1.5, 150, 100000; an exponent only below 0.00001 or from 10^15 on).
class TextArgument {
public:
    TextArgument(std::string text) : text_(std::move(text)) {}   // NOLINT: arguments are given as values
    TextArgument(const char* text) : text_(text ? text : "") {}  // NOLINT
    TextArgument(std::string_view text) : text_(text) {}         // NOLINT
    template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
        TextArgument(T value)
        : text_(std::to_string(value)) {}                          // NOLINT
    TextArgument(bool value) : text_(value ? "True" : "False") {}  // NOLINT: the text form of a truth value
    TextArgument(float value);                                     // NOLINT
    TextArgument(double value);                                    // NOLINT
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};
using TextArguments = std::vector<TextArgument>;

class TextFormat {
public:
    // Fills "{n}" (an optional ",alignment" or ":format" after n is accepted and not applied) with
    // the text of argument n; "{{" and "}}" stand for single braces. A placeholder without its
    // argument, or a brace that opens nothing, fails with a message naming it.
    static std::string Format(std::string_view text, const TextArguments& args);

    // The first letter upper-cased, the rest unchanged.
    static std::string UpperCaseFirstChar(std::string_view text);
    // The first letter and every letter that follows a space upper-cased; nothing is lower-cased.
    static std::string ConvertToCamel(std::string_view text);

    // Upper case of one code point (the code point itself when it has none).
    static char32_t ToUpper(char32_t c);
};

}  // namespace Kovalt::Language
