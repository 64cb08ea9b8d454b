#pragma once
// The kinds that the game data writes as texts ("mini boss", "idle air"): a text is read in lower
// case and must be one of the kind's texts; any other fails naming the lower-cased text.

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/AsciiCase.h"

template <class E, size_t N>
E FromDataText(std::string_view text, const std::pair<const char*, E> (&texts)[N],
               const char* unknownMessage) {
    const std::string lower = platform::ToLowerAscii(text);
    for (const auto& [name, value] : texts)
        if (lower == name) return value;
    throw std::runtime_error(unknownMessage + lower);
}
