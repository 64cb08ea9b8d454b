#pragma once
// How a monster moves, which decides where it spawns and which spawn effect it gets, with its data
// texts: "ground", "idle", "fly", "idle air", "fall".

#include <cstdint>
#include <string_view>

enum class MoveType : int32_t {
    Ground = 0,
    Idle = 1,
    Fly = 2,
    IdleAir = 3,
    Fall = 4,
};

namespace MoveTypeExtension {

inline constexpr const char* kUnknownMessage = "Không có MoveType: ";

// The member whose data text equals the lower-cased text; any other text throws std::runtime_error
// with kUnknownMessage followed by the lower-cased text.
MoveType FromString(std::string_view text);

}  // namespace MoveTypeExtension
