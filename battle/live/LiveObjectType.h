#pragma once
// The kinds of fighter, and their data texts ("character", "monster", "mini boss", "boss").

#include <cstdint>
#include <string_view>

enum class LiveObjectType : int32_t {
    Character = 0,
    Monster = 1,
    MiniBoss = 2,
    Boss = 3,
};

namespace LiveObjectTypeExtension {

inline constexpr const char* kUnknownMessage = "Không có LiveObjectType: ";

// The kind whose data text equals the lower-cased text; any other text throws std::runtime_error
// with kUnknownMessage followed by the lower-cased text.
LiveObjectType FromString(std::string_view text);

}  // namespace LiveObjectTypeExtension
