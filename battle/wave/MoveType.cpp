#include "battle/wave/MoveType.h"

#include <stdexcept>
#include <string>

#include "platform/core/AsciiCase.h"

namespace MoveTypeExtension {

MoveType FromString(std::string_view text) {
    const std::string lower = platform::ToLowerAscii(text);
    if (lower == "ground") return MoveType::Ground;
    if (lower == "idle") return MoveType::Idle;
    if (lower == "fly") return MoveType::Fly;
    if (lower == "idle air") return MoveType::IdleAir;
    if (lower == "fall") return MoveType::Fall;
    throw std::runtime_error(kUnknownMessage + lower);
}

}  // namespace MoveTypeExtension
