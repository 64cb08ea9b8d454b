#include "battle/live/LiveObjectType.h"

#include <stdexcept>
#include <string>

#include "platform/core/AsciiCase.h"

namespace LiveObjectTypeExtension {

LiveObjectType FromString(std::string_view text) {
    const std::string lower = platform::ToLowerAscii(text);
    if (lower == "character") return LiveObjectType::Character;
    if (lower == "monster") return LiveObjectType::Monster;
    if (lower == "mini boss") return LiveObjectType::MiniBoss;
    if (lower == "boss") return LiveObjectType::Boss;
    throw std::runtime_error(kUnknownMessage + lower);
}

}  // namespace LiveObjectTypeExtension
