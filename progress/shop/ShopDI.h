#pragma once
// The shop: its rows listed by package prefix ("tieu dung/coin", "trang bi/cao cap", ...), the VIP
// reduction of ruby prices, the opening of equipment packs, the purchase of cash-priced rows through
// the store, and the day record of purchases paid with online time or rewarded videos (reset by the
// daily rollover and when the shop opens on a new day). Records are found by exact item id.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/DateTime.h"
#include "progress/common/LazySequence.h"
#include "progress/inventory/NguyenLieuData.h"
#include "progress/inventory/TrangBiData.h"
#include "progress/shop/ShopDM.h"
#include "progress/shop/ShopItemData.h"
#include "storage/datasystem/TableBangTiLe.h"

class ShopDI {
public:
    ShopDI() = delete;

    static constexpr const char* kPath = "Shop";
    static constexpr int kSecondsBetweenAdsPurchases = 3600;
    // The ads countdown of an empty item id.
    static constexpr int kNoItemTimeRemaining = 9999999;
    static constexpr const char* kEmptyItemIDError = "Item ID không thể trống";
    static constexpr const char* kNguyenLieuSumError =
        "Bảng tỉ lệ không có tổng bằng 100\nsum: {0}\n luckyNumber: {1}";

    static ShopDM Load();
    static void Save(const ShopDM& dataModel);

    // ---- rows ----
    // None for an id without a row.
    static std::optional<ShopItemData> GetShopItemData(const std::string& id);
    // The rows whose package begins with the text (compared literally), in the table's order; the
    // query runs at every enumeration.
    static LazySequence<ShopItemData> GetListShopItemData(const std::string& package);
    static ShopItemData CreateShopItemData(const Kovalt::QueryRow& row) { return ShopItemData::FromRow(row); }
    // Lowers price, priceSale and priceOverride by the VIP bonus "giam percent price ruby shop tieu dung",
    // each floored (the row in memory only).
    static void ApplyVipBonusForShopItemData(ShopItemData& shopItemData);

    // ---- weighted draws over pack tables (r in [0, 100) unless given) ----
    template <class TKey, class TValue = float>
    static DataSystem::BangTiLe<TKey, TValue> GetBangTiLe(const std::string& bangTiLeID) {
        return DataSystem::TableBangTiLe::GetBangTiLe<TKey, TValue>(bangTiLeID);
    }
    // The first key whose running sum exceeds r; "Bảng tỉ lệ không có tổng bằng 100" when none does.
    template <class T>
    static T RandomFromBangTiLe(const DataSystem::BangTiLe<T>& bangTiLe, float luckyNumber) {
        return DataSystem::TableBangTiLe::Draw(bangTiLe, luckyNumber);
    }
    template <class T>
    static T RandomFromBangTiLe(const DataSystem::BangTiLe<T>& bangTiLe) {
        return RandomFromBangTiLe(bangTiLe, Roll());
    }
    // Materials weighted by their member "ti le"; the error names the sum and r.
    using BangTiLeNguyenLieu = DataSystem::BangTiLe<std::string, nlohmann::ordered_json>;
    static std::string RandomFromBangTiLe(const BangTiLeNguyenLieu& bangTiLe, float luckyNumber);
    static std::string RandomFromBangTiLe(const BangTiLeNguyenLieu& bangTiLe);
    // A material drawn by "ti le", with the amount of its "so luong"; the record carries only the id.
    static std::pair<NguyenLieuData, float> RandomNguyenLieu(const BangTiLeNguyenLieu& bangTiLe,
                                                             float luckyNumber);
    static std::pair<NguyenLieuData, float> RandomNguyenLieu(const BangTiLeNguyenLieu& bangTiLe);

    // ---- equipment packs ----
    // Opens a pack without granting it: reads the five tables its items data names under "bang_ti_le"
    // (all five first; a missing or malformed one fails before any draw), then draws ceil(amount) times
    // (none for an amount of 0 or less): "trang_bi" gives a new random item for the selected character,
    // "nguyen_lieu" a weighted material with its amount, any other key only logs. Lists in draw order.
    static void GetItemGoiTrangBi(const ShopItemData& shopItemData, std::vector<TrangBiData>& listTrangBiData,
                                  std::vector<std::pair<NguyenLieuData, float>>& listNguyenLieu);
    // The same for a shop id; an id without a row fails (std::runtime_error).
    static void GetItemGoiTrangBi(const std::string& shopID, std::vector<TrangBiData>& listTrangBiData,
                                  std::vector<std::pair<NguyenLieuData, float>>& listNguyenLieu);
    // A random item for the selected character: its damage kind, class and level with the three tables.
    static TrangBiData RandomTrangBi(const DataSystem::BangTiLe<std::string>& bangTiLeLoaiTrangBi,
                                     const DataSystem::BangTiLe<std::string>& bangTiLePhamChat,
                                     const DataSystem::BangTiLe<int>& bangTiLeSao);

    // ---- cash ----
    // Buys a cash-priced row through the platform's store. Only a completed purchase counts one
    // "mua iap" and then runs `grant` (the caller grants what the row holds); `done` learns, in a later
    // frame, whether it went through. A row not priced in cash, or without a product id, is refused at
    // once (logged, done(false)) without asking the store.
    static void BuyWithCash(const ShopItemData& shopItemData, std::function<void(const ShopItemData&)> grant,
                            std::function<void(bool purchased)> done = {});

    // ---- the day record ----
    static bool IsRecordOfToday();
    // Empties both lists and records today.
    static void ResetNewDay();
    // Online time: stores the seconds online today as the item's last purchase.
    static void SaveInfoItemBuyWithOnline(const std::string& itemID);
    // 0 without a record.
    static int GetTimeBuyWithOnline(const std::string& itemID);
    // Rewarded videos. An empty item id fails the two reads (std::runtime_error "Item ID không thể
    // trống"), and the three changes ignore it.
    static int GetSoAdsDaXem(const std::string& itemID);
    static void PlusSoAdsDaXem(const std::string& itemID);
    static void SetSoAdsDaXem(const std::string& itemID, int value);
    // Stores now as the item's last completed purchase.
    static void SetThoiGianMuaGanNhat(const std::string& itemID);
    // The earliest date without a record (or with a stamp that does not parse).
    static platform::DateTime GetLastTimeBuyWithAds(const std::string& itemID);
    // 3600 while the last purchase is at most 3600 whole seconds old, else 0 (9999999 for an empty id).
    static int GetTimeRemainingToWatchAds(const std::string& itemID);

private:
    static float Roll();
};
