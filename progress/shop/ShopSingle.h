#pragma once
// A single offer sold outside the shop (`shop_single`): resetting a skill, an attribute point, a skill
// point, a spin ticket; its price kind, price and the quantity it gives.

#include <optional>
#include <string>

#include "progress/inventory/MoneyType.h"

struct ShopSingle {
    std::string id;
    MoneyType moneyType = MoneyType::Null;
    float price = 0;
    float amount = 0;

    // None for an id without a row.
    static std::optional<ShopSingle> GetData(const std::string& id);
    // An id without a row fails (std::runtime_error).
    static float GetPrice(const std::string& id);
    // The price with its currency's icon ("50<sprite=...>").
    std::string GetPriceString() const;
};
