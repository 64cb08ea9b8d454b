/*
 * Converts units between text and enum, and looks up whether a stat has a plain-number row.
 * MemberName's texts read back through FromString to the same unit.
 */
#include "storage/datasystem/AttributeUnit.h"

#include "platform/core/AsciiCase.h"
#include "storage/datasystem/GameData.h"

namespace DataSystem {

AttributeUnit AttributeUnitExtension::FromString(std::string_view name) {
    std::string lower = platform::ToLowerAscii(name);
    if (lower == "number") return AttributeUnit::Number;
    if (lower == "multi") return AttributeUnit::Multi;
    return AttributeUnit::Null;
}

const char* AttributeUnitExtension::MemberName(AttributeUnit unit) {
    // A value outside the enum, which a cast from a saved number can produce, also ends at "Null".
    switch (unit) {
        case AttributeUnit::Number:
            return "Number";
        case AttributeUnit::Multi:
            return "Multi";
        case AttributeUnit::Null:
            break;
    }
    return "Null";
}

bool AttributeUnitExtension::HasUnitNumber(const std::string& attributeID) {
    // The selected column equals the bound id, so null can only mean that no row matched.
    Kovalt::CellValue value = GameData().GetObject(
        "SELECT thuoc_tinh_id FROM dong_phu WHERE thuoc_tinh_id = ? AND unit = 'number'", {attributeID});
    return !value.IsNull();
}

}  // namespace DataSystem
