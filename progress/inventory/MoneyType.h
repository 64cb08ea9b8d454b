#pragma once
// The currencies a price can be paid in, and a price written with its currency's icon.

#include <string>
#include <string_view>

enum class MoneyType { Null = -1, Coin = 0, Ruby = 1, Cash = 2, Ads = 3, Online = 4, NguyenLieu = 5 };

class MoneyTypeExtension {
public:
    // "coin", "ruby", "cash", "ads", "online", "nguyen lieu" in any letter case; any other text Null.
    static MoneyType FromString(std::string_view text);
    // The coin and ruby sprite tags of the rich-text label, "$" for cash, " Null" for the others.
    static std::string GetTextIcon(MoneyType moneyType);
    // The value followed by the icon text: 1500 coins read "1500<sprite="coin" index=0>".
    static std::string GenerateWithIcon(float value, MoneyType moneyType);
};
