/*
 * Maps currency names to MoneyType values and writes a price as its number followed by the
 * currency's icon text.
 */
#include "progress/inventory/MoneyType.h"

#include "foundation/utility/StringFormat.h"
#include "platform/core/AsciiCase.h"

using DataSystem::Globalization::StringFormat;

MoneyType MoneyTypeExtension::FromString(std::string_view text) {
    std::string lower = platform::ToLowerAscii(text);
    if (lower == "coin") return MoneyType::Coin;
    if (lower == "ruby") return MoneyType::Ruby;
    if (lower == "cash") return MoneyType::Cash;
    if (lower == "ads") return MoneyType::Ads;
    if (lower == "online") return MoneyType::Online;
    // Spelled with a space, unlike the underscore in the item-type text, so the two spellings are
    // not interchangeable.
    if (lower == "nguyen lieu") return MoneyType::NguyenLieu;
    return MoneyType::Null;
}

std::string MoneyTypeExtension::GetTextIcon(MoneyType moneyType) {
    switch (moneyType) {
        case MoneyType::Coin:
            return "<sprite=\"coin\" index=0>";
        case MoneyType::Ruby:
            return "<sprite=\"ruby\" index=0>";
        case MoneyType::Cash:
            return "$";
        // Covers Ads, Online, NguyenLieu and Null; the leading space separates the word from the
        // number GenerateWithIcon puts before it.
        default:
            return " Null";
    }
}

std::string MoneyTypeExtension::GenerateWithIcon(float value, MoneyType moneyType) {
    return StringFormat::FormatNumber("{0}{1}", value, GetTextIcon(moneyType));
}
