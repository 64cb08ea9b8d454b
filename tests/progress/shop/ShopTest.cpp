// The shop: rows by package prefix, the VIP reduction of ruby prices, weighted draws of pack tables,
// the day records of online-time and rewarded-video purchases, and cash rows bought through the store.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/services/Purchases.h"
#include "platform/services/TestStoreProvider.h"
#include "progress/inventory/InventoryDI.h"
#include "progress/rewards/LanDauNapTheDI.h"
#include "progress/shop/ShopDI.h"
#include "progress/shop/ShopSingle.h"
#include "progress/timeonline/TimeOnlineDI.h"
#include "progress/useraction/UserActionHistoryDI.h"
#include "progress/vip/VipDI.h"
#include "tests/progress/ProgressTest.h"

using DataSystem::BangTiLe;
using DataSystem::ReceiveStatus;
using platform::PurchaseOutcome;
using thornvale::test::ProgressTest;

namespace {

// Covers ShopDI from reading rows to delivering what was bought. Rows come from the packed game
// data, and their JSON names the weight tables from which packs draw. Purchases paid with online
// time or videos leave day records that ResetNewDay clears, while cash rows go through the store
// and are granted in a callback. The fixtures derived from this one add a scripted store and
// tables with a known outcome. Most draws take the roll as an argument, which makes them exact;
// whole packs roll for themselves, so their tests check counts and allowed values.
class Shop : public ProgressTest {
protected:
    static std::vector<std::string> Ids(const std::string& package) {
        std::vector<std::string> ids;
        for (const ShopItemData& row : ShopDI::GetListShopItemData(package)) ids.push_back(row.id);
        return ids;
    }
};

TEST_F(Shop, RowsAreListedByTheLiteralBeginningOfTheirPackage) {
    EXPECT_EQ(Ids("tieu dung/ho tro"),
              (std::vector<std::string>{"ho tro sach bang", "ho tro sach hoa", "ho tro tang damage",
                                        "ho tro tang def", "ho tro x2 coin", "ho tro x2 exp"}));
    EXPECT_EQ(Ids("trang bi/").size(), 5u);
    EXPECT_EQ(Ids("tieu dung").size(), 20u);
    // The package text is matched as it stands: % and _ are no wildcards, case matters, and a
    // quote is part of the text and doesn't end it.
    for (const char* pattern : {"tieu%", "tieu_dung", "TIEU DUNG", "x' OR '1'='1"})
        EXPECT_TRUE(Ids(pattern).empty()) << pattern;
}

TEST_F(Shop, ARowIsReadWithItsTypes) {
    auto row = ShopDI::GetShopItemData("ho tro tang damage");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->moneyType, MoneyType::Coin);
    EXPECT_EQ(row->moneyTypeID, "coin");
    EXPECT_EQ(row->price, 2000);
    // A row can carry a second price in another currency, here 20 of a material beside 2000 coins.
    // A row without one reads as MoneyType::Null, as goi vang 1 shows below.
    EXPECT_EQ(row->moneyTypeOverride, MoneyType::NguyenLieu);
    EXPECT_EQ(row->priceOverride, 20);
    EXPECT_EQ(row->itemsData, "tang damage");
    EXPECT_EQ(row->additionalData, "bot cuong hoa");
    EXPECT_EQ(row->GetIcon(), "Icon/Shop/ho tro tang damage");
    EXPECT_EQ(ShopDI::GetShopItemData("goi vang 2")->TotalAmount(), 12000);
    EXPECT_EQ(ShopDI::GetShopItemData("goi vang 1")->moneyTypeOverride, MoneyType::Null);
    EXPECT_EQ(ShopDI::GetShopItemData("goi ruby 1")->iapProductID, "thornvale.ruby.60");
    // An unknown id gives an empty result and no exception, so callers must test it before use.
    EXPECT_FALSE(ShopDI::GetShopItemData("goi vang 9"));

    auto single = ShopSingle::GetData("tay diem ky nang");
    ASSERT_TRUE(single);
    EXPECT_EQ(single->moneyType, MoneyType::Ruby);
    EXPECT_EQ(single->price, 50);
    EXPECT_EQ(single->GetPriceString(), MoneyTypeExtension::GenerateWithIcon(50, MoneyType::Ruby));
    EXPECT_EQ(ShopSingle::GetPrice("diem thuoc tinh"), 20);
    EXPECT_FALSE(ShopSingle::GetData("nothing"));
    // GetPrice has no empty value to return and throws, where GetData for the same id comes back
    // empty.
    EXPECT_THROW(ShopSingle::GetPrice("nothing"), std::runtime_error);
}

TEST_F(Shop, TheVipReductionFloorsEachRubyPrice) {
    VipDI::PlusVIPPoint(5000);  // VIP 7: 10 %
    struct {
        // At 10 % off, 25 becomes 22.5 and is cut to 22, 99 becomes 89.1 and is cut to 89, and 150
        // gives exactly 135. The same holds for the sale price and the override price.
        float price, reduced;
    } cases[] = {{25, 22}, {0, 0}, {99, 89}, {150, 135}};
    for (const auto& c : cases) {
        ShopItemData row;
        row.price = c.price;
        row.priceSale = c.price;
        row.priceOverride = c.price;
        ShopDI::ApplyVipBonusForShopItemData(row);
        EXPECT_EQ(row.price, c.reduced) << c.price;
        EXPECT_EQ(row.priceSale, c.reduced) << c.price;
        EXPECT_EQ(row.priceOverride, c.reduced) << c.price;
    }
}

TEST_F(Shop, ADrawTakesTheFirstKeyWhoseRunningSumExceedsTheRoll) {
    // The key a owns the rolls from 0 up to but not including 30, and b those from 30 up to 100. A
    // roll equal to a running sum therefore goes to the next key.
    BangTiLe<std::string> table{{"a", 30}, {"b", 70}};
    EXPECT_EQ(ShopDI::RandomFromBangTiLe(table, 29.9f), "a");
    EXPECT_EQ(ShopDI::RandomFromBangTiLe(table, 30), "b");
    // The largest float below 100, the highest roll that a full table has to answer.
    EXPECT_EQ(ShopDI::RandomFromBangTiLe(table, std::nextafter(100.0f, 0.0f)), "b");
    // The weights add up to 90. A roll of 89.9 still finds a key, but from 90 on no running sum
    // exceeds the roll and the draw throws; it does not fall back to the last key.
    BangTiLe<int> shortTable{{1, 60}, {2, 30}};
    EXPECT_EQ(ShopDI::RandomFromBangTiLe(shortTable, 89.9f), 2);
    for (float r : {90.0f, 95.0f})
        EXPECT_THROW(
            {
                try {
                    ShopDI::RandomFromBangTiLe(shortTable, r);
                } catch (const std::runtime_error& e) {
                    EXPECT_STREQ(e.what(), "Bảng tỉ lệ không có tổng bằng 100");
                    // Thrown again so that EXPECT_THROW sees it; the inner catch is there to
                    // compare the text.
                    throw;
                }
            },
            std::runtime_error);
}

TEST_F(Shop, AMaterialIsDrawnByItsSpacedWeightWithItsAmount) {
    auto table = ShopDI::GetBangTiLe<std::string, nlohmann::ordered_json>("shop/tan thu/nguyen lieu");
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0].first, "bot cuong hoa");
    // The value of each entry is JSON that holds both the weight and the amount, so one draw gives
    // the material and how much of it. The first entry still answers at 49.9.
    auto [first, amount] = ShopDI::RandomNguyenLieu(table, 49.9f);
    EXPECT_EQ(first.id, "bot cuong hoa");
    EXPECT_EQ(amount, 10);
    auto [last, lastAmount] = ShopDI::RandomNguyenLieu(table, 80);
    EXPECT_EQ(last.id, "ve quay");
    EXPECT_EQ(lastAmount, 1);

    // The removed entry had the rolls from 80 up, so 95 now lies past the end. For tables with
    // JSON values the message also tells the sum and the roll.
    table.pop_back();  // 80 in all
    try {
        ShopDI::RandomFromBangTiLe(table, 95);
        ADD_FAILURE() << "a short table drew";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Bảng tỉ lệ không có tổng bằng 100\nsum: 80\n luckyNumber: 95");
    }
}

TEST_F(Shop, OnlineTimeRecordsKeepTheSecondsOnlineAtEachPurchase) {
    // 1500 seconds online so far on this date. A purchase record stores this running total, not a
    // time of day.
    TimeOnlineDI::Save(TimeOnlineDM{1500, "14-03-2025", {}});
    EXPECT_EQ(ShopDI::GetTimeBuyWithOnline("goi vang online"), 0);
    ShopDI::SaveInfoItemBuyWithOnline("goi vang online");
    EXPECT_EQ(ShopDI::GetTimeBuyWithOnline("goi vang online"), 1500);
    TimeOnlineDI::PlusTimeOnline(600);
    ShopDI::SaveInfoItemBuyWithOnline("goi vang online");
    // The second purchase replaces the first record: 1500 + 600 = 2100, and the list still has one
    // entry for the id.
    EXPECT_EQ(ShopDI::GetTimeBuyWithOnline("goi vang online"), 2100);
    EXPECT_EQ(ShopDI::Load().listBuyWithOnlineInDay.size(), 1u);
    // goi vang is the beginning of the recorded id, so matching by prefix would return 2100 here.
    EXPECT_EQ(ShopDI::GetTimeBuyWithOnline("goi vang"), 0);  // exact ids only
}

TEST_F(Shop, VideoRecordsCountTowardsThePriceAndNeedAnItemID) {
    ShopDI::PlusSoAdsDaXem("goi ruby quang cao");
    ShopDI::PlusSoAdsDaXem("goi ruby quang cao");
    EXPECT_EQ(ShopDI::GetSoAdsDaXem("goi ruby quang cao"), 2);
    EXPECT_EQ(ShopDI::GetSoAdsDaXem("goi vang quang cao"), 0);
    ShopDI::SetSoAdsDaXem("goi ruby quang cao", 0);
    EXPECT_EQ(ShopDI::GetSoAdsDaXem("goi ruby quang cao"), 0);

    ShopDM before = ShopDI::Load();
    // Writes with an empty id are dropped silently, so the list keeps its length. Reads differ:
    // the remaining time answers with a huge number, and the two getters below throw.
    ShopDI::PlusSoAdsDaXem("");
    ShopDI::SetSoAdsDaXem("", 3);
    ShopDI::SetThoiGianMuaGanNhat("");
    EXPECT_EQ(ShopDI::Load().listBuyWithAdsInDay.size(), before.listBuyWithAdsInDay.size());
    EXPECT_EQ(ShopDI::GetTimeRemainingToWatchAds(""), 9999999);
    // The plus sign turns each lambda into a plain function pointer. Without it the two have
    // different types and can't share one braced list.
    for (auto read : {+[] { ShopDI::GetSoAdsDaXem(""); }, +[] { ShopDI::GetLastTimeBuyWithAds(""); }}) {
        try {
            read();
            ADD_FAILURE() << "an empty item id was read";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Item ID không thể trống");
        }
    }
}

TEST_F(Shop, AVideoPurchaseWaitsAnHourInclusive) {
    EXPECT_EQ(ShopDI::GetTimeRemainingToWatchAds("goi vang quang cao"), 0);
    // With no purchase on record the time is a default DateTime, and nothing is left to wait.
    EXPECT_EQ(ShopDI::GetLastTimeBuyWithAds("goi vang quang cao"), platform::DateTime{});
    ShopDI::SetThoiGianMuaGanNhat("goi vang quang cao");
    EXPECT_EQ(ShopDI::GetLastTimeBuyWithAds("goi vang quang cao"), Start());
    struct {
        double secondsLater;
        int remaining;
    } cases[] = {{0, 3600}, {3600, 3600}, {3600.9, 3600}, {3601, 0}};
    // The elapsed time is taken in whole seconds and the hour itself still waits: 3600.9 s is cut
    // to 3600 and is held back, 3601 s is free.
    for (const auto& c : cases) {
        // Counted from the start in each round, so the cases don't add up.
        SetNow(Start().AddSeconds(c.secondsLater));
        EXPECT_EQ(ShopDI::GetTimeRemainingToWatchAds("goi vang quang cao"), c.remaining) << c.secondsLater;
    }
    // A stamp that no longer parses is no purchase.
    ShopDM data = ShopDI::Load();
    data.listBuyWithAdsInDay[0].thoiGianMuaGanNhat = "soon";
    ShopDI::Save(data);
    // Back at the moment of the purchase, where a readable stamp would give 3600. The 0 therefore
    // comes from the stamp alone.
    SetNow(Start());
    EXPECT_EQ(ShopDI::GetTimeRemainingToWatchAds("goi vang quang cao"), 0);
}

TEST_F(Shop, ANewShopDayForgetsEveryRecord) {
    // No record has been stamped yet, and that counts as not today's.
    EXPECT_FALSE(ShopDI::IsRecordOfToday());
    ShopDI::SaveInfoItemBuyWithOnline("goi vang online");
    ShopDI::PlusSoAdsDaXem("goi vang quang cao");
    ShopDI::SetThoiGianMuaGanNhat("goi ruby quang cao");
    ShopDI::ResetNewDay();
    EXPECT_TRUE(ShopDI::IsRecordOfToday());
    EXPECT_EQ(ShopDI::GetTimeBuyWithOnline("goi vang online"), 0);
    EXPECT_EQ(ShopDI::GetSoAdsDaXem("goi vang quang cao"), 0);
    // The clock has not moved since the video purchase, so 0 means that its record is gone, not
    // that the hour is over.
    EXPECT_EQ(ShopDI::GetTimeRemainingToWatchAds("goi ruby quang cao"), 0);
    // The stamp is compared by date, so a day later the records count as old until the next reset.
    SetNow(Start().AddDays(1));
    EXPECT_FALSE(ShopDI::IsRecordOfToday());
}

class ShopCash : public Shop {
protected:
    platform::TestStoreProvider& Store() {
        // The cast to a reference throws std::bad_cast if the world runs with another provider, so
        // a wrong setup fails here and not later in a purchase.
        return dynamic_cast<platform::TestStoreProvider&>(
            GetWorld().Service<platform::Purchases>().Provider());
    }
    // Buys the row and lets the store answer; what was granted and what `done` heard.
    void Buy(const std::string& id) {
        // The row is dereferenced unchecked, so the id must exist in the game data. Results are
        // added to granted and answers, which collect over all purchases of a test.
        ShopDI::BuyWithCash(
            *ShopDI::GetShopItemData(id), [this](const ShopItemData& row) { granted.push_back(row.id); },
            [this](bool purchased) { answers.push_back(purchased); });
        // The store answers in a later frame, so the callbacks are read after two frames.
        GetWorld().RunFrames(2);
    }
    std::vector<std::string> granted;
    std::vector<bool> answers;
};

TEST_F(ShopCash, ACashRowIsGrantedOnlyAfterACompletedPurchase) {
    for (PurchaseOutcome outcome : {PurchaseOutcome::Cancelled, PurchaseOutcome::Failed}) {
        // One scripted outcome serves one purchase. Both are used up by the loop, which leaves the
        // third purchase without an answer.
        Store().ScriptOutcome(outcome);
        Buy("goi ruby 1");
    }
    Buy("goi ruby 1");  // nobody to confirm it: it fails
    EXPECT_TRUE(granted.empty());
    // Each attempt is answered exactly once, also when it fails. The purchase counter stays at 0,
    // so the first top-up gift stays shut.
    EXPECT_EQ(answers, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(UserActionHistoryDI::GetValue("mua iap"), 0);
    EXPECT_EQ(LanDauNapTheDI::GetReceiveStatus(), ReceiveStatus::CannotReceive);

    Store().ScriptOutcome(PurchaseOutcome::Purchased);
    Buy("combo tan thu");
    EXPECT_EQ(granted, (std::vector<std::string>{"combo tan thu"}));
    EXPECT_EQ(answers.back(), true);
    // A completed purchase raises the counter that opens the first top-up gift, which links the
    // shop to LanDauNapTheDI.
    EXPECT_EQ(UserActionHistoryDI::GetValue("mua iap"), 1);
    EXPECT_EQ(LanDauNapTheDI::GetReceiveStatus(), ReceiveStatus::CanReceive);
}

TEST_F(ShopCash, ARowNotPricedInCashNeverReachesTheStore) {
    Store().ScriptOutcome(PurchaseOutcome::Purchased);
    Buy("goi vang 1");
    ShopItemData noProduct = *ShopDI::GetShopItemData("goi ruby 1");
    // Priced in cash but without a product id: there is nothing to ask the store for.
    noProduct.iapProductID.clear();
    ShopDI::BuyWithCash(
        noProduct, [this](const ShopItemData& row) { granted.push_back(row.id); },
        [this](bool purchased) { answers.push_back(purchased); });
    EXPECT_TRUE(granted.empty());
    // No frame runs after the second call, so the refusal is reported before BuyWithCash returns.
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    EXPECT_EQ(UserActionHistoryDI::GetValue("mua iap"), 0);
    // The scripted answer is still waiting for a real purchase.
    Buy("goi ruby 1");
    EXPECT_EQ(granted, (std::vector<std::string>{"goi ruby 1"}));
}

// ---------------------------------------------------------------- equipment packs

class ShopPack : public Shop {
protected:
    void SetUp() override {
        // Packs of one kind only, and one naming a table that does not exist.
        PackGameData(
            "INSERT INTO bang_ti_le (id, data_json) VALUES ('test/chi trang bi', '{\"trang_bi\": 100}'), "
            "('test/vang', '{\"vang\": 100}');");
        StartAsVuro();
    }
    // The recruit pack's row with another amount, and with one of its tables replaced.
    static ShopItemData Pack(float amount,
                             const std::string& kindTable = "shop/tan thu/trang bi hoac nguyen lieu") {
        // Works on a copy of the real row, so the packed data stays as it is and each test changes
        // just the amount or the table that picks the kind.
        ShopItemData row = *ShopDI::GetShopItemData("trang bi tan thu x1");
        row.amount = amount;
        // The braces name one weight table for each step of a draw: the kind first, then the type,
        // quality and stars of an item, or the material.
        row.itemsData = R"({"bang_ti_le": {"trang_bi_hoac_nguyen_lieu": ")" + kindTable +
                        R"(", "loai_trang_bi": "shop/loai trang bi", "pham_chat": "shop/tan thu/pham chat", )"
                        R"("sao": "shop/tan thu/sao", "nguyen_lieu": "shop/tan thu/nguyen lieu"}})";
        return row;
    }
    std::vector<TrangBiData> items;
    std::vector<std::pair<NguyenLieuData, float>> materials;
};

TEST_F(ShopPack, APackDrawsItsAmountRoundedUp) {
    struct {
        // Parts of a draw count as a whole one: 2.5 gives 3 and 0.1 gives 1. Zero and negative
        // amounts draw nothing.
        float amount;
        size_t draws;
    } cases[] = {{3, 3}, {2.5f, 3}, {0.1f, 1}, {0, 0}, {-2, 0}};
    for (const auto& c : cases) {
        items.assign(1, TrangBiData());  // the outputs start empty whatever they held
        materials.assign(1, {NguyenLieuData(), 1.0f});
        ShopDI::GetItemGoiTrangBi(Pack(c.amount), items, materials);
        // Each draw goes to one of the two lists, and which one is left to chance, so just their
        // sum is fixed.
        EXPECT_EQ(items.size() + materials.size(), c.draws) << c.amount;
    }
}

TEST_F(ShopPack, DrawsGiveNewItemsForTheCharacterOrWeightedMaterials) {
    // This kind table gives trang_bi the full 100, so all six draws must be items and the material
    // list stays empty.
    ShopDI::GetItemGoiTrangBi(Pack(6, "test/chi trang bi"), items, materials);
    ASSERT_EQ(items.size(), 6u);
    EXPECT_TRUE(materials.empty());
    for (const TrangBiData& item : items) {
        // The stars and quality are random, so the check is against the values expected from the
        // pack's tables.
        EXPECT_TRUE(item.sao == 1 || item.sao == 2) << item.sao;
        EXPECT_TRUE(item.phamChatID == "pho_thong" || item.phamChatID == "thanh_dong" ||
                    item.phamChatID == "bach_ngan")
            << item.phamChatID;
        EXPECT_EQ(item.cuongHoa, 0);
        EXPECT_FALSE(item.rowUR);  // nothing is granted
    }
    EXPECT_TRUE(InventoryDI::GetAllTrangBiData(true).ToList().empty());

    ShopDI::GetItemGoiTrangBi("trang bi cao cap x10", items, materials);
    // The overload takes the amount from the row with this id. The sum is 10 and not 16, as the
    // six items of the previous call are dropped.
    EXPECT_EQ(items.size() + materials.size(), 10u);
    for (const auto& [material, amount] : materials) {
        auto table = ShopDI::GetBangTiLe<std::string, nlohmann::ordered_json>("shop/cao cap/nguyen lieu");
        auto entry =
            std::find_if(table.begin(), table.end(), [&](const auto& e) { return e.first == material.id; });
        // Must stop the test here, because the entry is dereferenced in the next check.
        ASSERT_NE(entry, table.end()) << material.id;
        EXPECT_EQ(amount, entry->second.at("so luong").get<float>());
    }
}

TEST_F(ShopPack, AnUnknownKindOnlyLogsAndABrokenPackFailsBeforeDrawing) {
    // The table exists and the draw succeeds, but its kind has no handling. Both draws are logged
    // and skipped without an exception.
    ShopDI::GetItemGoiTrangBi(Pack(2, "test/vang"), items, materials);
    EXPECT_TRUE(items.empty());
    EXPECT_TRUE(materials.empty());
    EXPECT_TRUE(logs_.Contains("Chưa code cho loại này: vang"));

    ShopItemData noTables = Pack(1);
    // The kind table is fine here but the others are not named. The pack must fail even so, before
    // its first item is added.
    noTables.itemsData = R"({"bang_ti_le": {"trang_bi_hoac_nguyen_lieu": "test/chi trang bi"}})";
    for (const ShopItemData& broken : {Pack(1, "test/missing"), noTables}) {
        items.clear();
        EXPECT_THROW(ShopDI::GetItemGoiTrangBi(broken, items, materials), std::runtime_error);
        EXPECT_TRUE(items.empty());
    }
    ShopItemData notJson = Pack(1);
    // Plain text instead of JSON. The failure has to surface as std::runtime_error, which the
    // exceptions of nlohmann::json are not derived from.
    notJson.itemsData = "trang bi";
    EXPECT_THROW(ShopDI::GetItemGoiTrangBi(notJson, items, materials), std::runtime_error);
    EXPECT_THROW(ShopDI::GetItemGoiTrangBi("no such pack", items, materials), std::runtime_error);
}

}  // namespace
