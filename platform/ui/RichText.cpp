/*
 * Splits label markup into runs of text or sprites that each have one look. Parse scans for
 * '<...>' pairs and hands their content to a Parser, which keeps the open colours, sizes and
 * strikethroughs and stamps the current look on each run it adds. Each candidate tag is first
 * tried dry, so a rejected one changes no state and remains in the surrounding text. ParseColor
 * serves both the colour tag and outside callers, and PlainText is Parse with the sprites left
 * out.
 */
#include "platform/ui/RichText.h"

#include <cctype>
#include <charconv>
#include <cstdlib>

#include "platform/core/AsciiCase.h"

namespace platform::RichText {
namespace {

struct NamedColor {
    const char* name;
    uint32_t rgb;
};
// Packed as 0xRRGGBB without alpha; ParseColor shifts the bytes apart. Names are compared without
// regard to case.
constexpr NamedColor kNames[] = {
    {"aqua", 0x00ffff},    {"black", 0x000000},    {"blue", 0x0000ff},      {"brown", 0xa52a2a},
    {"cyan", 0x00ffff},    {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff},   {"green", 0x008000},
    {"grey", 0x808080},    {"gray", 0x808080},     {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
    {"magenta", 0xff00ff}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
    {"orange", 0xffa500},  {"purple", 0x800080},   {"red", 0xff0000},       {"silver", 0xc0c0c0},
    {"teal", 0x008080},    {"white", 0xffffff},    {"yellow", 0xffff00},
};

// The result is a view into the caller's characters, so it lives no longer than they do. The casts
// matter because std::isspace is undefined for negative char values.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::string_view Unquote(std::string_view s) {
    s = Trim(s);
    // The length check keeps a lone quote from pairing with itself. Mismatched quotes stay in the
    // value, and spaces inside the quotes are kept.
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        return s.substr(1, s.size() - 2);
    return s;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::optional<float> ParseNumber(std::string_view s) {
    s = Trim(s);
    if (s.empty()) return std::nullopt;
    // strtof needs a terminating zero, which a view into the middle of the label doesn't have.
    std::string text(s);
    char* end = nullptr;
    float v = std::strtof(text.c_str(), &end);
    // The whole text must be consumed, so "12px" is refused; the finite check refuses "inf", "nan"
    // and overflow.
    if (end != text.c_str() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Each kind of tag has its own stack or counter, so closing tags need not mirror the order of the
// opening ones. In sizes, the bool is true for canvas units and false for percent.
struct Parser {
    std::vector<RichTextRun> runs;
    std::vector<std::optional<Color>> colors;
    std::vector<std::pair<float, bool>> sizes;
    int strike = 0;

    // Only the innermost colour and size count; sizes don't multiply, so 50% inside 50% is still
    // 50%. With nothing open, the run's defaults stand for the label's own look.
    RichTextRun Current() const {
        RichTextRun r;
        if (!colors.empty()) r.color = colors.back();
        if (!sizes.empty()) {
            r.size = sizes.back().first;
            r.sizeIsAbsolute = sizes.back().second;
        }
        r.strikethrough = strike > 0;
        return r;
    }

    void Text(std::string_view t) {
        if (t.empty()) return;
        RichTextRun r = Current();
        // Joins text whose look did not change in the end: "a<s></s>b" becomes the single run
        // "ab", since the empty text between the tags adds no run.
        if (!runs.empty() && runs.back().kind == RichTextRun::Kind::Text && runs.back().SameLook(r)) {
            runs.back().text.append(t);
            return;
        }
        r.text = std::string(t);
        runs.push_back(std::move(r));
    }

    // Applies a tag's content (between '<' and '>'), or only checks it with `dry`; false when it is not
    // a tag of the markup (nothing changes then).
    bool Tag(std::string_view content, bool dry) {
        content = Trim(content);
        if (content.empty()) return false;
        if (content.front() == '/') {
            std::string_view name = Trim(content.substr(1));
            if (EqualsIgnoreCaseAscii(name, "color")) {
                // A closing tag with nothing open is still a tag: it disappears from the text and
                // has no other effect.
                if (!dry && !colors.empty()) colors.pop_back();
            } else if (EqualsIgnoreCaseAscii(name, "size")) {
                if (!dry && !sizes.empty()) sizes.pop_back();
            } else if (EqualsIgnoreCaseAscii(name, "s")) {
                if (!dry && strike > 0) --strike;
            } else {
                return false;
            }
            return true;
        }
        if (EqualsIgnoreCaseAscii(content, "s")) {
            if (!dry) ++strike;
            return true;
        }
        size_t eq = content.find('=');
        std::string_view name = Trim(content.substr(0, eq));
        if (EqualsIgnoreCaseAscii(name, "sprite")) return Sprite(content, dry);
        if (eq == std::string_view::npos) return false;
        std::string_view value = Unquote(content.substr(eq + 1));
        if (EqualsIgnoreCaseAscii(name, "color")) {
            auto c = ParseColor(value);
            if (!c) return false;
            if (!dry) colors.push_back(c);
            return true;
        }
        if (EqualsIgnoreCaseAscii(name, "size")) {
            // Tested after unquoting, so a quoted "75%" works too. "75%" is stored as 75 with
            // false, "40" as 40 with true; zero and negative sizes make the tag plain text.
            bool percent = !value.empty() && value.back() == '%';
            auto v = ParseNumber(percent ? value.substr(0, value.size() - 1) : value);
            if (!v || *v <= 0) return false;
            if (!dry) sizes.emplace_back(*v, !percent);
            return true;
        }
        return false;
    }

    // <sprite="name" index=0>, <sprite="name">, <sprite name="name" index=0>
    bool Sprite(std::string_view content, bool dry) {
        std::string_view rest = Trim(content.substr(6));
        std::string_view name;
        // Takes a quoted string off the front of s and leaves s just behind the closing quote,
        // which must be the same character as the opening one.
        auto takeQuoted = [&](std::string_view& s, std::string_view& out) {
            s = Trim(s);
            if (s.empty() || (s.front() != '"' && s.front() != '\'')) return false;
            size_t close = s.find(s.front(), 1);
            if (close == std::string_view::npos) return false;
            out = s.substr(1, close - 1);
            s = s.substr(close + 1);
            return true;
        };
        if (!rest.empty() && rest.front() == '=') {
            rest.remove_prefix(1);
            if (!takeQuoted(rest, name)) return false;
        } else if (rest.size() > 4 && EqualsIgnoreCaseAscii(rest.substr(0, 4), "name")) {
            rest = Trim(rest.substr(4));
            if (rest.empty() || rest.front() != '=') return false;
            rest.remove_prefix(1);
            if (!takeQuoted(rest, name)) return false;
        } else {
            return false;
        }
        if (name.empty()) return false;
        int index = 0;
        rest = Trim(rest);
        if (!rest.empty()) {
            if (rest.size() < 5 || !EqualsIgnoreCaseAscii(rest.substr(0, 5), "index")) return false;
            rest = Trim(rest.substr(5));
            if (rest.empty() || rest.front() != '=') return false;
            rest = Trim(Unquote(rest.substr(1)));
            // The digits must fill the rest completely: "2" gives 2, while "2x", a negative number
            // or one too large for int rejects the whole tag. Without an index part, 0 stands.
            auto [p, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), index);
            if (ec != std::errc() || p != rest.data() + rest.size() || index < 0) return false;
        }
        // Comes after every check, so a tag accepted in the dry pass can't fail in the real one.
        if (dry) return true;
        // The sprite takes the look in force around it, colour and size included.
        RichTextRun r = Current();
        r.kind = RichTextRun::Kind::Sprite;
        r.sprite = std::string(name);
        r.spriteIndex = index;
        runs.push_back(std::move(r));
        return true;
    }
};

}  // namespace

std::optional<Color> ParseColor(std::string_view value) {
    value = Trim(value);
    if (value.empty()) return std::nullopt;
    if (value.front() == '#') {
        std::string_view hex = value.substr(1);
        // Checked up front, because the helpers below would otherwise compute with the -1 of a bad
        // digit.
        for (char c : hex)
            if (HexDigit(c) < 0) return std::nullopt;
        auto byteAt = [&](size_t i) { return HexDigit(hex[i]) * 16 + HexDigit(hex[i + 1]); };
        // Multiplying by 17 repeats the digit: 8 becomes 136, which is 0x88, and f becomes 255.
        auto nibbleAt = [&](size_t i) { return HexDigit(hex[i]) * 17; };
        // Only these four lengths are colours; the forms with 3 and 6 digits pass no alpha.
        switch (hex.size()) {
            case 3:
                return Color::FromBytes(nibbleAt(0), nibbleAt(1), nibbleAt(2));
            case 4:
                return Color::FromBytes(nibbleAt(0), nibbleAt(1), nibbleAt(2), nibbleAt(3));
            case 6:
                return Color::FromBytes(byteAt(0), byteAt(2), byteAt(4));
            case 8:
                return Color::FromBytes(byteAt(0), byteAt(2), byteAt(4), byteAt(6));
            default:
                return std::nullopt;
        }
    }
    for (const auto& n : kNames)
        if (EqualsIgnoreCaseAscii(value, n.name))
            return Color::FromBytes((n.rgb >> 16) & 0xff, (n.rgb >> 8) & 0xff, n.rgb & 0xff);
    return std::nullopt;
}

std::vector<RichTextRun> Parse(std::string_view s, bool markup) {
    Parser p;
    if (!markup) {
        p.Text(s);
        return p.runs;
    }
    // textStart marks the first character not yet put in a run; i runs ahead of it looking for
    // tags.
    size_t textStart = 0, i = 0;
    while (i < s.size()) {
        if (s[i] != '<') {
            ++i;
            continue;
        }
        size_t close = s.find('>', i + 1);
        size_t nextOpen = s.find('<', i + 1);
        // A '<' without its own '>' (another tag opens first, or the text ends) is text.
        if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close)) {
            ++i;
            continue;
        }
        std::string_view content = s.substr(i + 1, close - i - 1);
        // The order matters: the dry check decides, then the pending text is added, and only then
        // does the tag change the look. For "a<s>b", "a" is added while strike is 0, and textStart
        // moves to 4, where "b" begins.
        if (p.Tag(content, true)) {
            p.Text(s.substr(textStart, i - textStart));  // the text before keeps the earlier look
            p.Tag(content, false);
            i = close + 1;
            textStart = i;
        } else {
            // Steps over the '<' alone; textStart stays, so the refused tag is added later as part
            // of the text.
            ++i;
        }
    }
    p.Text(s.substr(textStart));
    return p.runs;
}

std::string PlainText(std::string_view source) {
    std::string out;
    for (auto& r : Parse(source))
        if (r.kind == RichTextRun::Kind::Text) out += r.text;
    return out;
}

}  // namespace platform::RichText
