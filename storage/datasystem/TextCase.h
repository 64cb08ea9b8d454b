#pragma once
// Lower-casing of the game data's fixed ids (unit, damage kind and similar texts, all ASCII).

#include <string>
#include <string_view>

namespace DataSystem {

inline std::string AsciiLower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

}  // namespace DataSystem
