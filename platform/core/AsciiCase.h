#pragma once
// Case folding of the game's fixed names and ids (popup names, tab links, units, damage kinds): they
// are plain ASCII (Vietnamese words without diacritics), so only A-Z fold and other bytes stay as
// they are. Player-facing texts use the language layer's Unicode capitals instead.

#include <string>
#include <string_view>

namespace platform {

inline std::string ToLowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

inline bool EqualsIgnoreCaseAscii(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

}  // namespace platform
