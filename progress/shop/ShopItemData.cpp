/*
 * Turns one row of the shop table into a typed ShopItemData and finds its display name. Cells are
 * read by column name, so a query that feeds FromRow has to return each column named there. The
 * name itself is not stored: the row carries a key, and the text is looked up at each call.
 */
#include "progress/shop/ShopItemData.h"

#include "storage/language/LanguageManager.h"

ShopItemData ShopItemData::FromRow(const Kovalt::QueryRow& row) {
    ShopItemData data;
    data.id = row["id"].AsText();
    data.keyName = row["key_name"].AsText();
    data.keyDescription = row["key_description"].AsText();
    data.moneyTypeID = row["loai_tien"].AsText();
    // The price kind is kept both as text and as parsed enum; the alternative price below keeps
    // the enum alone.
    data.moneyType = MoneyTypeExtension::FromString(data.moneyTypeID);
    data.price = row["price"].AsFloat();
    data.priceSale = row["price_sale"].AsFloat();
    data.amount = row["amount"].AsFloat();
    data.amountBonus = row["amount_bonus"].AsFloat();
    data.linkIcon = row["link_icon"].AsText();
    data.itemsData = row["items_data"].AsText();
    data.iapProductID = row["iap_product_id"].AsText();
    data.moneyTypeOverride = MoneyTypeExtension::FromString(row["loai_tien_override"].AsText());
    data.priceOverride = row["price_override"].AsFloat();
    data.additionalData = row["additional_data"].AsText();
    return data;
}

std::optional<std::string> ShopItemData::GetName() const {
    return Kovalt::Language::LanguageManager::GetText(Kovalt::Language::LanguageGroup::Name, keyName);
}
