/*
 * Looks up offers in shop_single by a bound id, with a fresh query at each call. GetData builds
 * the whole offer, while GetPrice selects the price column alone and throws when the row is
 * absent, so a missing offer cannot pass for one that costs 0.
 */
#include "progress/shop/ShopSingle.h"

#include <stdexcept>

#include "storage/datasystem/GameData.h"

std::optional<ShopSingle> ShopSingle::GetData(const std::string& id) {
    auto row = DataSystem::GameData().GetFirstRow("SELECT * FROM shop_single WHERE id = ?", {id});
    if (!row) return std::nullopt;
    ShopSingle single;
    single.id = (*row)["id"].AsText();
    single.moneyType = MoneyTypeExtension::FromString((*row)["loai_tien"].AsText());
    single.price = (*row)["price"].AsFloat();
    single.amount = (*row)["amount"].AsFloat();
    return single;
}

float ShopSingle::GetPrice(const std::string& id) {
    auto row = DataSystem::GameData().GetFirstRow("SELECT price FROM shop_single WHERE id = ?", {id});
    if (!row) throw std::runtime_error("shop_single has no offer '" + id + "'");
    return (*row)[0].AsFloat();
}

std::string ShopSingle::GetPriceString() const {
    return MoneyTypeExtension::GenerateWithIcon(price, moneyType);
}
