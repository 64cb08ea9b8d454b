/*
 * Writes numbers as text in one fixed culture, reads them back, and gives dates one pattern for
 * both writing and parsing. A composite format is split into plain text and items; the argument of
 * an item becomes a string of decimal digits, which is scaled and rounded in that form and then
 * laid out by the general or the custom writer. Rounding works on decimal digits instead of binary
 * values, which is how halves come to go away from zero. A malformed format throws, while number
 * text that cannot be read is reported by a false return.
 */
#include "foundation/utility/StringFormat.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>
#include <vector>

namespace DataSystem::Globalization {
namespace {

// Shared by Custom for an unclosed quote and by FormatList for broken braces, alignments and
// indexes.
const char* kBadFormat = "Input string was not in a correct format.";

// A number as decimal digits: value = 0.d1d2d3... x 10^exponent. No leading or trailing zeros in
// `digits`; zero has none.
struct Decimal {
    bool negative = false;
    std::string digits;
    // Places the point relative to the first digit: 1234.5 is "12345" with exponent 4, and 0.05 is
    // "5" with exponent -1.
    int exponent = 0;

    bool IsZero() const { return digits.empty(); }

    // Restores the digit rule after a change. Trailing zeros go without touching the exponent, but
    // each leading zero removed shifts the point, so "0012" with exponent 3 becomes "12" with
    // exponent 1.
    void Trim() {
        while (!digits.empty() && digits.back() == '0') digits.pop_back();
        size_t lead = 0;
        while (lead < digits.size() && digits[lead] == '0') ++lead;
        digits.erase(0, lead);
        exponent -= static_cast<int>(lead);
        if (digits.empty()) exponent = 0;
    }

    // Keeps `decimals` digits after the point, rounding half away from zero.
    void RoundToDecimals(int decimals) {
        if (IsZero()) return;
        // Index of the first digit to drop. 1.005 to two decimals is "1005" with exponent 1, so
        // keep is 3, the digit there is 5, and "100" becomes "101", which reads 1.01.
        long keep = static_cast<long>(exponent) + decimals;
        if (keep >= static_cast<long>(digits.size())) return;
        // The value is below half a unit of the last kept place: 0.05 to no decimals has keep -1
        // and becomes zero. A keep of 0 goes on, because 0.5 must still round up to 1.
        if (keep < 0) {
            digits.clear();
            exponent = 0;
            return;
        }
        bool up = digits[static_cast<size_t>(keep)] >= '5';
        digits.resize(static_cast<size_t>(keep));
        if (up) {
            long i = keep - 1;
            for (; i >= 0; --i) {
                if (digits[static_cast<size_t>(i)] == '9') {
                    digits[static_cast<size_t>(i)] = '0';
                } else {
                    ++digits[static_cast<size_t>(i)];
                    break;
                }
            }
            // All kept digits were 9, or none was kept, so the carry needs a new leading digit:
            // 9.99 to one decimal goes from "99" to "100" with exponent 2, which is 10.
            if (i < 0) {
                digits.insert(digits.begin(), '1');
                ++exponent;
            }
        }
        // Cutting can expose zeros at the end, as in 1.04 to one decimal, where "10" has to become
        // "1".
        Trim();
    }

    // Keeps `significant` digits, rounding half away from zero.
    void RoundToSignificant(int significant) {
        if (IsZero() || static_cast<int>(digits.size()) <= significant) return;
        // RoundToDecimals adds the exponent back, so its keep equals the number of significant
        // digits.
        RoundToDecimals(significant - exponent);
    }

    // Digits left of the point, with the trimmed zeros put back: "12" with exponent 4 gives
    // "1200". A value below 1 gives an empty text, and the caller decides whether a 0 is shown.
    std::string IntegerDigits() const {
        if (IsZero() || exponent <= 0) return {};
        std::string out = digits.substr(0, std::min<size_t>(digits.size(), static_cast<size_t>(exponent)));
        out.append(static_cast<size_t>(exponent) - out.size(), '0');
        return out;
    }

    // Digits right of the point, without padding at the end. A negative exponent stands for zeros
    // after the point, so "5" with exponent -1 gives "05".
    std::string FractionDigits() const {
        if (IsZero()) return {};
        if (exponent >= static_cast<int>(digits.size())) return {};
        if (exponent >= 0) return digits.substr(static_cast<size_t>(exponent));
        return std::string(static_cast<size_t>(-exponent), '0') + digits;
    }
};

Decimal FromUnsigned(uint64_t v, bool negative) {
    Decimal d;
    if (v == 0) return d;
    d.negative = negative;
    d.digits = std::to_string(v);
    d.exponent = static_cast<int>(d.digits.size());
    d.Trim();
    return d;
}

Decimal FromSigned(int64_t v) {
    // Negating in unsigned arithmetic also covers the lowest int64_t, whose magnitude does not fit
    // in an int64_t.
    uint64_t magnitude =
        v < 0 ? static_cast<uint64_t>(0) - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    return FromUnsigned(magnitude, v < 0);
}

// `significant` digits of a binary floating-point value, as the culture's general form keeps them.
Decimal FromFloating(double v, int significant) {
    Decimal d;
    d.negative = std::signbit(v);
    v = std::fabs(v);
    if (v == 0) {
        d.negative = false;
        return d;
    }
    char buf[64];
    // Prints three digits more than asked for, to be rounded below. The float 1.005 is stored as
    // about 1.00499999523 and prints as "1.004999995e+00"; seven digits of that round up to 1.005.
    // The value must be finite, since the text is split at its "e".
    std::snprintf(buf, sizeof buf, "%.*e", significant + 2, v);
    // buf: "d.ddddde[+-]xx"; round the extra digits ourselves so that halves go away from zero.
    std::string text(buf);
    size_t e = text.find('e');
    d.digits = text.substr(0, 1) + text.substr(2, e - 2);
    // The printed form has one digit before the point and Decimal has none, hence the 1 added.
    d.exponent = std::stoi(text.substr(e + 1)) + 1;
    d.Trim();
    d.RoundToSignificant(significant);
    return d;
}

bool IsFloating(const std::variant<int64_t, uint64_t, double, float, bool, std::string>& v) {
    return std::holds_alternative<double>(v) || std::holds_alternative<float>(v);
}

// The general form: fixed notation, or scientific when the exponent is at least the precision or
// -5 or below ("1.234568E+07", "1E-05").
std::string General(const Decimal& d, int precision) {
    if (d.IsZero()) return "0";
    std::string out = d.negative ? "-" : "";
    // The exponent with one digit before the point. At precision 7, 12345678 gives 7 and turns
    // scientific, while 0.0001 gives -4 and stays fixed.
    int sci = d.exponent - 1;
    if (sci >= precision || sci <= -5) {
        out += d.digits[0];
        if (d.digits.size() > 1) {
            out += '.';
            out.append(d.digits, 1);
        }
        char buf[16];
        std::snprintf(buf, sizeof buf, "E%c%02d", sci < 0 ? '-' : '+', sci < 0 ? -sci : sci);
        return out + buf;
    }
    std::string ip = d.IntegerDigits();
    out += ip.empty() ? "0" : ip;
    std::string fp = d.FractionDigits();
    if (!fp.empty()) {
        out += '.';
        out += fp;
    }
    return out;
}

// Custom number formats: digit placeholders "0" and "#", the point, grouping and scaling commas,
// "%", escapes and quoted literals.
std::string Custom(Decimal d, std::string_view f) {
    struct Token {
        enum Kind { Zero, Hash, Point, Comma, Percent, Literal } kind;
        std::string text;
    };
    // The format is walked three times: split into tokens, measured, then written. Measuring comes
    // before writing because the first placeholder must already know how many digits exceed the
    // placeholders.
    std::vector<Token> tokens;
    for (size_t i = 0; i < f.size(); ++i) {
        char c = f[i];
        switch (c) {
            case '0':
                tokens.push_back({Token::Zero, {}});
                break;
            case '#':
                tokens.push_back({Token::Hash, {}});
                break;
            case '.':
                tokens.push_back({Token::Point, {}});
                break;
            case ',':
                tokens.push_back({Token::Comma, {}});
                break;
            case '%':
                tokens.push_back({Token::Percent, {}});
                break;
            case ';':
                throw std::invalid_argument("Number formats with sections are not supported: " +
                                            std::string(f));
            case '\\':
                // The escaped character is consumed together with its backslash; a backslash at
                // the very end writes nothing.
                if (i + 1 < f.size()) tokens.push_back({Token::Literal, std::string(1, f[++i])});
                break;
            case '\'':
            case '"': {
                size_t end = f.find(c, i + 1);
                if (end == std::string_view::npos) throw std::invalid_argument(kBadFormat);
                // The quoted run becomes a single literal, so a "%" or "," inside it neither
                // scales nor groups.
                tokens.push_back({Token::Literal, std::string(f.substr(i + 1, end - i - 1))});
                i = end;
                break;
            }
            // An E counts as an exponent only before "0", "+" or "-"; otherwise it is an ordinary
            // letter.
            case 'E':
            case 'e':
                if (i + 1 < f.size() && (f[i + 1] == '0' || f[i + 1] == '+' || f[i + 1] == '-'))
                    throw std::invalid_argument("Scientific number formats are not supported: " +
                                                std::string(f));
                [[fallthrough]];
            default:
                tokens.push_back({Token::Literal, std::string(1, c)});
        }
    }

    // Shape of the integer and fraction parts.
    int intCount = 0, firstZero = -1, decCount = 0, lastZeroDec = 0, percents = 0;
    bool seenPoint = false, grouping = false;
    int pendingCommas = 0, scaleCommas = 0;
    for (const Token& t : tokens) {
        bool digit = t.kind == Token::Zero || t.kind == Token::Hash;
        if (t.kind == Token::Percent) ++percents;
        if (!seenPoint) {
            if (digit) {
                // A comma groups only when it stands between integer placeholders. Commas still
                // pending at the point, or at the end of a format without one, each divide by a
                // thousand instead.
                if (pendingCommas > 0 && intCount > 0) grouping = true;
                pendingCommas = 0;
                if (t.kind == Token::Zero && firstZero < 0) firstZero = intCount;
                ++intCount;
            } else if (t.kind == Token::Comma) {
                ++pendingCommas;
            } else if (t.kind == Token::Point) {
                seenPoint = true;
                scaleCommas = pendingCommas;
                pendingCommas = 0;
            }
        } else if (digit) {
            ++decCount;
            if (t.kind == Token::Zero) lastZeroDec = decCount;
        }
    }
    if (!seenPoint) scaleCommas = pendingCommas;
    // Integer places from the first "0" onwards must be filled: "#,0" gives 2 - 1 = 1, and "0#"
    // gives 2 - 0 = 2.
    int minInt = firstZero < 0 ? 0 : intCount - firstZero;

    // Scaling only moves the exponent, and it must come before rounding: 0.256 with "0%" becomes
    // 25.6 and then 26, and 1234567 with "0," becomes 1234.567 and then 1235. Zero has to keep
    // exponent 0.
    if (!d.IsZero()) d.exponent += 2 * percents - 3 * scaleCommas;
    d.RoundToDecimals(decCount);
    std::string ip = d.IntegerDigits();
    if (static_cast<int>(ip.size()) < minInt) ip.insert(0, static_cast<size_t>(minInt) - ip.size(), '0');
    std::string fp = d.FractionDigits();
    // Rounding has left at most decCount digits, so this only adds zeros.
    fp.resize(static_cast<size_t>(decCount), '0');
    // Decimals up to the last "0" are shown even when they are zero; past it, the last nonzero
    // digit decides. 1.5 reads "1.5" with "0.##" and "1.50" with "0.00".
    int decShown = lastZeroDec;
    for (int j = decCount; j > decShown; --j)
        if (fp[static_cast<size_t>(j - 1)] != '0') {
            decShown = j;
            break;
        }

    const int len = static_cast<int>(ip.size());
    const int offset = len - intCount;  // > 0: digits beyond the placeholders, written at the first one
    // The sign goes ahead of everything, literals included, and is decided after rounding so that
    // -0.4 with "0" reads "0".
    std::string out = d.negative && !d.IsZero() ? "-" : "";
    auto putIntDigit = [&](int p) {
        out += ip[static_cast<size_t>(p)];
        // Groups are counted from the right, by the digits still to come, so no comma follows the
        // last digit.
        int remaining = len - p - 1;
        if (grouping && remaining > 0 && remaining % 3 == 0) out += ',';
    };
    int intSeen = 0, decSeen = 0;
    bool afterPoint = false;
    for (const Token& t : tokens) {
        switch (t.kind) {
            case Token::Zero:
            case Token::Hash:
                if (!afterPoint) {
                    // 12345 with "#,0" has offset 3: the first placeholder writes 1, 2 and 3 ahead
                    // of its own 4, the second writes 5, and the result is "12,345".
                    if (intSeen == 0)
                        for (int p = 0; p < offset; ++p) putIntDigit(p);
                    int p = intSeen + offset;
                    // With more placeholders than digits the offset is negative, and the
                    // placeholders in front write nothing.
                    if (p >= 0) putIntDigit(p);
                    ++intSeen;
                } else {
                    if (decSeen < decShown) out += fp[static_cast<size_t>(decSeen)];
                    ++decSeen;
                }
                break;
            case Token::Point:
                if (afterPoint) break;  // only the first point counts
                afterPoint = true;
                // Without integer placeholders no digit has been written yet, so the whole integer
                // part goes here: 12.5 with ".0" reads "12.5".
                if (intCount == 0)
                    for (int p = 0; p < len; ++p) putIntDigit(p);
                // The point is dropped when no decimals follow it, so 2 with "0.##" reads "2".
                if (decShown > 0) out += '.';
                break;
            case Token::Comma:
                break;
            case Token::Percent:
                out += '%';
                break;
            case Token::Literal:
                out += t.text;
                break;
        }
    }
    return out;
}

// Standard one-letter formats ("N2", "F0", ...) are not used by the game.
bool LooksStandard(std::string_view f) {
    // Matches a letter followed by at most two digits. Unchecked, Custom would take "F0" for a
    // literal F and a digit placeholder.
    if (f.empty() || f.size() > 3 || !std::isalpha(static_cast<unsigned char>(f[0]))) return false;
    for (size_t i = 1; i < f.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(f[i]))) return false;
    return true;
}

}  // namespace

std::string FormatArg::ToString(std::string_view format) const {
    // Text and bool values ignore the format.
    if (auto* s = std::get_if<std::string>(&value_)) return *s;
    if (auto* b = std::get_if<bool>(&value_)) return *b ? "True" : "False";
    // Infinities and NaN must leave before FromFloating, because they print without an exponent to
    // split at.
    if (auto* fl = std::get_if<float>(&value_); fl && !std::isfinite(*fl))
        return std::isnan(*fl) ? "NaN" : (*fl < 0 ? "-Infinity" : "Infinity");
    if (auto* db = std::get_if<double>(&value_); db && !std::isfinite(*db))
        return std::isnan(*db) ? "NaN" : (*db < 0 ? "-Infinity" : "Infinity");

    Decimal d;
    int precision = 0;
    if (auto* i = std::get_if<int64_t>(&value_)) {
        d = FromSigned(*i);
    } else if (auto* u = std::get_if<uint64_t>(&value_)) {
        d = FromUnsigned(*u, false);
    } else if (auto* fl = std::get_if<float>(&value_)) {
        precision = 7;
        d = FromFloating(*fl, precision);
    } else {
        precision = 15;
        d = FromFloating(std::get<double>(value_), precision);
    }
    if (format.empty()) {
        // Integers are written in full at any length; only floating values can turn scientific.
        if (!IsFloating(value_)) {
            std::string out = d.negative ? "-" : "";
            out += d.IsZero() ? std::string("0") : d.IntegerDigits();
            return out;
        }
        return General(d, precision);
    }
    if (LooksStandard(format))
        throw std::invalid_argument("Standard number formats are not supported: " + std::string(format));
    return Custom(std::move(d), format);
}

// One object, built on the first call and valid from then on. The writers above put "." and ","
// directly and do not consult it.
const NumberFormatInfo& StringFormat::GetNumberFormat() {
    static const NumberFormatInfo en;
    return en;
}

std::string StringFormat::FormatList(std::string_view format, std::initializer_list<FormatArg> args) {
    std::string out;
    const FormatArg* list = args.begin();
    const size_t count = args.size();
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            throw std::invalid_argument(kBadFormat);
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        // An item ends at the first "}", so its number format cannot contain a brace, even a
        // quoted one.
        size_t close = format.find('}', i + 1);
        if (close == std::string_view::npos) throw std::invalid_argument(kBadFormat);
        std::string_view item = format.substr(i + 1, close - i - 1);
        i = close;

        std::string_view spec;
        // The colon is split off before the comma is looked for; otherwise the comma in "{0:#,0}"
        // would be taken for an alignment.
        if (size_t colon = item.find(':'); colon != std::string_view::npos) {
            spec = item.substr(colon + 1);
            item = item.substr(0, colon);
        }
        int alignment = 0;
        if (size_t comma = item.find(','); comma != std::string_view::npos) {
            std::string_view a = item.substr(comma + 1);
            while (!a.empty() && a.front() == ' ') a.remove_prefix(1);
            while (!a.empty() && a.back() == ' ') a.remove_suffix(1);
            auto [p, ec] = std::from_chars(a.data(), a.data() + a.size(), alignment);
            if (ec != std::errc() || p != a.data() + a.size()) throw std::invalid_argument(kBadFormat);
            item = item.substr(0, comma);
        }
        while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
        size_t index = 0;
        // The unsigned index accepts no sign, and the whole item must be consumed, so "{-1}", "{
        // 0}" and "{0x}" are malformed.
        auto [p, ec] = std::from_chars(item.data(), item.data() + item.size(), index);
        if (item.empty() || ec != std::errc() || p != item.data() + item.size())
            throw std::invalid_argument(kBadFormat);
        if (index >= count)
            throw std::invalid_argument(
                "Index (zero based) must be greater than or equal to zero and less than the size of the "
                "argument list.");

        std::string text = list[index].ToString(spec);
        // A positive alignment pads on the left and a negative one on the right; longer text is
        // not cut.
        size_t width = static_cast<size_t>(alignment < 0 ? -alignment : alignment);
        if (text.size() < width) {
            if (alignment > 0)
                text.insert(0, width - text.size(), ' ');
            else
                text.append(width - text.size(), ' ');
        }
        out += text;
    }
    return out;
}

std::string StringFormat::FormatTime(std::string_view format, int64_t time) {
    // 3725 seconds read "62:05" here and "01:02:05" in the branch below.
    if (format == "mm:ss") return FormatNumber("{0:00}:{1:00}", time / 60, time % 60);
    if (format == "hh:mm:ss") {
        int64_t hours = time / 3600;
        return FormatNumber("{0:00}:{1:00}:{2:00}", hours, (time - hours * 3600) / 60, time % 60);
    }
    throw std::invalid_argument("Format không hợp lệ hoặc chưa code");
}

std::string_view StringFormat::PatternOf(DateTimeFormat format) {
    switch (format) {
        case DateTimeFormat::OnlyDate:
            return "dd-MM-yyyy";
        case DateTimeFormat::OnlyTime:
            return "HH:mm:ss";
        case DateTimeFormat::DateAndTime:
            return "dd-MM-yyyy HH:mm:ss";
    }
    throw std::invalid_argument("Chưa code định dạng này");
}

std::string StringFormat::DateTimeToString(const platform::DateTime& dateTime, DateTimeFormat format) {
    return dateTime.Format(PatternOf(format));
}

// Only the text may fail quietly: a format outside the enum still throws from PatternOf.
std::optional<platform::DateTime> StringFormat::TryStringToDateTime(std::string_view text,
                                                                    DateTimeFormat format) {
    return platform::DateTime::Parse(text, PatternOf(format));
}

platform::DateTime StringFormat::StringToDateTime(std::string_view text, DateTimeFormat format) {
    if (auto parsed = TryStringToDateTime(text, format)) return *parsed;
    throw std::invalid_argument("String '" + std::string(text) + "' was not recognized as a valid DateTime.");
}

bool StringFormat::TryFloatFromString(std::string_view text, float& result) {
    // Set first, so that each failing return below leaves 0 behind.
    result = 0;
    auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);

    // Collects the number in the form std::from_chars accepts, which allows neither a leading "+"
    // nor group separators: "+1,234.5" becomes "1234.5".
    std::string clean;
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') clean += '-';
        ++i;
    }
    std::string_view rest = text.substr(i);
    // These words match in this exact case only. The sign selects the infinity and is ignored for
    // NaN.
    if (rest == "Infinity" || rest == "NaN") {
        result = rest == "NaN" ? std::numeric_limits<float>::quiet_NaN()
                               : (clean == "-" ? -std::numeric_limits<float>::infinity()
                                               : std::numeric_limits<float>::infinity());
        return true;
    }
    // Becomes true at the first digit on either side of the point. It lets "5." and ".5" pass,
    // rejects a lone "." and keeps a comma from coming first; the spacing of commas is not
    // checked.
    bool digits = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c >= '0' && c <= '9') {
            clean += c;
            digits = true;
        } else if (c == ',' && digits) {
            continue;  // group separators of the integer part
        } else {
            break;
        }
    }
    if (i < text.size() && text[i] == '.') {
        clean += '.';
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            clean += text[i];
            digits = true;
        }
    }
    if (!digits) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        clean += 'e';
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) clean += text[i++];
        bool exponentDigits = false;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            clean += text[i];
            exponentDigits = true;
        }
        // An exponent mark needs at least one digit, so "2e" fails.
        if (!exponentDigits) return false;
    }
    // Leftover characters reject the text, as in "12px" or "1.2,3".
    if (i != text.size()) return false;

    double value = 0;
    auto [p, ec] = std::from_chars(clean.data(), clean.data() + clean.size(), value);
    if (ec != std::errc() || p != clean.data() + clean.size()) return false;
    // Checked while still a double, because converting a value beyond the float range is undefined
    // behaviour.
    if (std::fabs(value) > std::numeric_limits<float>::max()) return false;
    result = static_cast<float>(value);
    return true;
}

}  // namespace DataSystem::Globalization
