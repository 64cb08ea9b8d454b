/*
 * Turns numbers into short text, fills numbered placeholders and upper-cases letters in UTF-8
 * text. Format can work byte by byte because braces are ASCII and no byte of a multi-byte sequence
 * is below 0x80. The two capitalising functions share one walk, which decodes a code point, asks a
 * predicate whether to raise it, maps it and encodes it again. Nothing is kept between calls.
 */
#include "storage/language/TextFormat.h"

#include <charconv>
#include <stdexcept>

namespace Kovalt::Language {
namespace {

// The shortest text that reads back as the same number, in plain digits over the range where they
// stay short (100000 reads "100000", not "1e+05"); only numbers beyond it take an exponent.
template <class F>
std::string ShortestText(F value) {
    constexpr F kPlainBelow = static_cast<F>(1e15), kPlainFrom = static_cast<F>(1e-5);
    F magnitude = value < 0 ? -value : value;
    // Zero lies below the lower bound, so it is admitted by name. Infinity and NaN fail the test
    // and take the general form.
    bool plain = magnitude == 0 || (magnitude >= kPlainFrom && magnitude < kPlainBelow);
    // The plain range bounds the length: at most 15 digits before the point or, near 0.00001, a
    // sign, "0.0000" and up to 17 digits, about 24 characters.
    char buffer[64];
    auto [end, ec] = plain ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
                           : std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return std::to_string(value);
    return std::string(buffer, end);
}

// Decodes one UTF-8 sequence at text[i]; invalid bytes pass through as themselves.
char32_t Decode(std::string_view text, size_t i, size_t& length) {
    // char may be signed; without the cast a byte such as 0xC4 could turn negative and pass the
    // comparison with 0x80.
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char b0 = byte(i);
    // The bound is tested first, so a sequence cut off by the end of the text is rejected without
    // reading past it.
    auto cont = [&](size_t k) { return k < text.size() && (byte(k) & 0xC0) == 0x80; };
    if (b0 < 0x80) {
        length = 1;
        return b0;
    }
    // Example: C4 83 gives (0x04 << 6) | 0x03 = 0x103, the letter ă.
    if ((b0 & 0xE0) == 0xC0 && cont(i + 1)) {
        length = 2;
        return ((b0 & 0x1F) << 6) | (byte(i + 1) & 0x3F);
    }
    if ((b0 & 0xF0) == 0xE0 && cont(i + 1) && cont(i + 2)) {
        length = 3;
        return ((b0 & 0x0F) << 12) | ((byte(i + 1) & 0x3F) << 6) | (byte(i + 2) & 0x3F);
    }
    if ((b0 & 0xF8) == 0xF0 && cont(i + 1) && cont(i + 2) && cont(i + 3)) {
        length = 4;
        return ((b0 & 0x07) << 18) | ((byte(i + 1) & 0x3F) << 12) | ((byte(i + 2) & 0x3F) << 6) |
               (byte(i + 3) & 0x3F);
    }
    length = 1;
    return 0xFFFFFFFF;  // not a character: copied unchanged
}

// Mirrors Decode: the lead byte carries the top bits and each following byte six more, so 0x1EA1
// (ạ) becomes E1 BA A1.
void Encode(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Walks the text by code point; `upper(index, previous)` says whether the code point is upper-cased.
template <class Pred>
std::string MapLetters(std::string_view text, Pred upper) {
    std::string out;
    out.reserve(text.size() + 4);
    char32_t previous = 0;
    size_t index = 0;
    for (size_t i = 0; i < text.size();) {
        size_t length = 1;
        char32_t c = Decode(text, i, length);
        if (c == 0xFFFFFFFF) {
            out.append(text.substr(i, length));
        } else {
            Encode(upper(index, previous, c) ? TextFormat::ToUpper(c) : c, out);
        }
        // An invalid byte counts as a character: it takes an index and becomes the previous one,
        // so a letter behind an invalid first byte is not at index 0.
        previous = c;
        ++index;
        i += length;
    }
    return out;
}

}  // namespace

TextArgument::TextArgument(float value) : text_(ShortestText(value)) {}
TextArgument::TextArgument(double value) : text_(ShortestText(value)) {}

std::string TextFormat::Format(std::string_view text, const TextArguments& args) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '{') {
            // Tested before the search for the closing brace, so "{{0}}" gives "{0}" and uses no
            // argument. The extra step skips the twin brace.
            if (i + 1 < text.size() && text[i + 1] == '{') {
                out += '{';
                ++i;
                continue;
            }
            size_t close = text.find('}', i + 1);
            if (close == std::string_view::npos)
                throw std::invalid_argument("format: an opening brace without its closing brace");
            std::string_view inside = text.substr(i + 1, close - i - 1);
            // For "1,8:N2" the number is "1". With neither sign present stop is npos, and substr
            // takes everything.
            size_t stop = inside.find_first_of(",:");
            std::string_view number = inside.substr(0, stop);
            size_t index = 0;
            auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), index);
            // The whole part must be digits. "{}", "{ 0}", "{-1}" and "{0x}" fail, as does a
            // number too large for size_t.
            if (number.empty() || ec != std::errc() || end != number.data() + number.size())
                throw std::invalid_argument("format: '{" + std::string(inside) +
                                            "}' is not a numbered placeholder");
            if (index >= args.size())
                throw std::out_of_range("format: '{" + std::string(inside) + "}' has no argument (" +
                                        std::to_string(args.size()) + " given)");
            out += args[index].Text();
            // Continues behind the placeholder. The inserted argument is not scanned, so braces in
            // it stay as they are.
            i = close;
        } else if (c == '}') {
            if (i + 1 < text.size() && text[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            throw std::invalid_argument("format: a closing brace that closes nothing");
        } else {
            out += c;
        }
    }
    return out;
}

std::string TextFormat::UpperCaseFirstChar(std::string_view text) {
    // The index counts code points, not bytes, so "đi" becomes "Đi". A text that starts with a
    // space or a quote stays unchanged.
    return MapLetters(text, [](size_t index, char32_t, char32_t) { return index == 0; });
}

std::string TextFormat::ConvertToCamel(std::string_view text) {
    return MapLetters(text, [](size_t index, char32_t previous, char32_t c) {
        // Only the plain space starts a new word, not a tab, line break or hyphen: "a-b c" gives
        // "A-b C".
        return index == 0 || (previous == U' ' && c != U' ');
    });
}

// Maps one code point to one, so a letter whose capital takes several, such as ß, comes back
// unchanged. The blocks are tested in ascending order.
char32_t TextFormat::ToUpper(char32_t c) {
    // ASCII and Latin-1 (à-þ, ÿ).
    if (c >= U'a' && c <= U'z') return c - 0x20;
    if (c < 0x80) return c;
    if (c == 0xB5) return 0x39C;
    // 0xF7 is the division sign, which sits among the letters and has no upper case.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    if (c == 0xFF) return 0x178;
    // Latin Extended-A: ă đ ĩ ũ and the rest, pairs of upper then lower (ı and the Ŀ-ň, Ź-ž runs shifted).
    if (c >= 0x100 && c <= 0x17F) {
        if (c == 0x131) return 0x49;
        if (c == 0x138 || c == 0x149) return c;
        // In these two runs the capitals are odd, so ň 0x148 goes to 0x147. Elsewhere in the block
        // they are even, so đ 0x111 goes to 0x110.
        if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c % 2 == 0) ? c - 1 : c;
        if (c == 0x17F) return 0x53;
        return (c % 2 == 1) ? c - 1 : c;
    }
    // Latin Extended-B: the Vietnamese horn letters ơ and ư, and ǎ ǐ ǒ ǔ.
    if (c == 0x1A1 || c == 0x1B0) return c - 1;
    if (c >= 0x1CD && c <= 0x1DC) return (c % 2 == 0) ? c - 1 : c;
    // Greek and Cyrillic.
    if (c >= 0x3B1 && c <= 0x3CB && c != 0x3C2) return c - 0x20;
    // The final sigma shares its capital with the ordinary one; subtracting 0x20 would give 0x3A2,
    // which is no letter.
    if (c == 0x3C2) return 0x3A3;
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;
    if ((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF) || (c >= 0x4D0 && c <= 0x4FF))
        return (c % 2 == 1) ? c - 1 : c;
    if (c >= 0x4C1 && c <= 0x4CE) return (c % 2 == 0) ? c - 1 : c;
    if (c == 0x4CF) return 0x4C0;
    // Latin Extended Additional: every Vietnamese letter with a tone mark (ạ ả ấ ... ỹ), upper then lower.
    if (c >= 0x1E00 && c <= 0x1EFF) {
        // These code points break the pairing of even capital and odd small letter. Outside them ạ
        // 0x1EA1 goes to 0x1EA0.
        if (c >= 0x1E96 && c <= 0x1E9F) return c;
        return (c % 2 == 1) ? c - 1 : c;
    }
    return c;
}

}  // namespace Kovalt::Language
