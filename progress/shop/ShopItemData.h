#pragma once
// One row of the shop (`shop`): its price kind and prices, the amounts it gives, its picture, what it
// holds besides its amount (in a form set by its package: the pack tables of an equipment pack, the
// material of a support item, a bonus material of a ruby pack, the list of a combo), an alternative
// price, and the store's product id of a cash-priced row.

#include <optional>
#include <string>

#include "progress/inventory/MoneyType.h"
#include "storage/db/QueryTable.h"

struct ShopItemData {
    std::string id;
    std::string keyName;
    std::string keyDescription;
    MoneyType moneyType = MoneyType::Null;
    std::string moneyTypeID;
    float price = 0;
    float priceSale = 0;
    float amount = 0;
    float amountBonus = 0;
    std::string linkIcon;
    std::string itemsData;
    std::string iapProductID;
    MoneyType moneyTypeOverride = MoneyType::Null;
    float priceOverride = 0;
    std::string additionalData;

    // The typed row; a cell of another storage class, or NULL, fails (the strict reads of the cells).
    static ShopItemData FromRow(const Kovalt::QueryRow& row);

    // What the coin, energy, support-item and ruby rows give: amount + amountBonus.
    float TotalAmount() const { return amount + amountBonus; }
    // The name in the language group Name; none when the language has no text.
    std::optional<std::string> GetName() const;
    // The picture's sprite name.
    const std::string& GetIcon() const { return linkIcon; }
};
