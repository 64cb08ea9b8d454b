#pragma once
// How a stat value applies: added as it is, or as a multiplier. The texts of the game data name the
// unit in any letter case ("number", "Multi").

#include <string>
#include <string_view>

namespace DataSystem {

enum class AttributeUnit { Null = -1, Number = 0, Multi = 1 };

class AttributeUnitExtension {
public:
    // "number" gives Number, "multi" Multi, in any letter case; any other text Null.
    static AttributeUnit FromString(std::string_view name);
    // The member's name ("Null", "Number", "Multi"): the form stat keys and some lookups use.
    static const char* MemberName(AttributeUnit unit);
    // Whether the secondary-line table has a 'number' row for the stat (so its multipliers scale a base).
    static bool HasUnitNumber(const std::string& attributeID);
};

}  // namespace DataSystem
