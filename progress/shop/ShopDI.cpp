/*
 * Reads shop rows, rolls the contents of equipment packs, sends cash purchases to the store and
 * keeps the day's purchase records. Pack opening goes from the row's JSON to five weight tables,
 * then to repeated draws that fill the caller's lists, and granting is left to the caller. The day
 * record is one stored document: its changing methods load it, edit the copy and save it whole.
 * Those methods do not check the date, so IsRecordOfToday and ResetNewDay have to be used before
 * them on a new day.
 */
#include "progress/shop/ShopDI.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "foundation/utility/DateTimeExtension.h"
#include "foundation/utility/RandomExtension.h"
#include "foundation/utility/StringFormat.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/services/Purchases.h"
#include "progress/character/CharacterDI.h"
#include "progress/character/CharacterLevelDI.h"
#include "progress/common/ProgressStore.h"
#include "progress/timeonline/TimeOnlineManager.h"
#include "progress/useraction/UserActionHistoryDI.h"
#include "progress/useraction/UserActionLibrary.h"
#include "progress/vip/VipBonusLibrary.h"
#include "progress/vip/VipDI.h"
#include "storage/datasystem/GameData.h"

using DataSystem::Globalization::FormatArg;
using DataSystem::Globalization::StringFormat;

namespace {

platform::DateTime Now() {
    return platform::World::Current().GetClock().Now();
}

// Returns a pointer into the list itself, so the caller can edit the record in place. It is null
// when nothing matches, and it becomes invalid once the list reallocates.
template <class Info>
Info* Find(std::vector<Info>& list, const std::string& itemID) {
    auto it = std::find_if(list.begin(), list.end(), [&](const Info& info) { return info.itemID == itemID; });
    return it == list.end() ? nullptr : &*it;
}

// The reference points into the caller's copy of the document, so a change lasts only if that copy
// is saved afterwards. A new record carries just the item id and the struct's defaults.
ItemBuyWithAdsInfo& FindOrAddAds(ShopDM& data, const std::string& itemID) {
    if (ItemBuyWithAdsInfo* info = Find(data.listBuyWithAdsInDay, itemID)) return *info;
    ItemBuyWithAdsInfo info;
    info.itemID = itemID;
    return data.listBuyWithAdsInDay.emplace_back(std::move(info));
}

void RequireItemID(const std::string& itemID) {
    if (itemID.empty()) throw std::runtime_error(ShopDI::kEmptyItemIDError);
}

// A price of 99 with a bonus of 25 gives 99 - 24.75 = 74.25, floored to 74. The floor also applies
// with a bonus of 0, so a price of 9.5 becomes 9.
float Reduce(float price, float bonusPercent) {
    return std::floor(price - (bonusPercent / 100.0f) * price);
}

// The id of one of a pack's tables.
std::string PackTable(const nlohmann::ordered_json& tables, const char* member, const std::string& shopID) {
    auto it = tables.find(member);
    if (it == tables.end() || !it->is_string())
        throw std::runtime_error("The pack '" + shopID + "' names no table \"" + member + "\"");
    return it->get<std::string>();
}

}  // namespace

ShopDM ShopDI::Load() {
    return ProgressStore::Load<ShopDM>(kPath);
}

void ShopDI::Save(const ShopDM& dataModel) {
    ProgressStore::Save(kPath, dataModel);
}

// Defined here so that the templates in the header can draw without including the random utility.
float ShopDI::Roll() {
    return RandomExtension::Roll();
}

std::optional<ShopItemData> ShopDI::GetShopItemData(const std::string& id) {
    auto row = DataSystem::GameData().GetFirstRow("SELECT * FROM shop WHERE id = ?", {id});
    if (!row) return std::nullopt;
    return ShopItemData::FromRow(*row);
}

LazySequence<ShopItemData> ShopDI::GetListShopItemData(const std::string& package) {
    // The prefix is captured by copy because the query runs on enumeration, when the caller's
    // string may be gone.
    return LazySequence<ShopItemData>([package] {
        std::vector<ShopItemData> rows;
        for (const auto& row : DataSystem::GameData().GetData(
                 "SELECT * FROM shop WHERE substr(package, 1, length(?1)) = ?1 ORDER BY rowid", {package}))
            rows.push_back(ShopItemData::FromRow(row));
        return rows;
    });
}

// Changes the row it is given, so applying it twice reduces twice: at 25 percent, 100 becomes 75
// and then 56. Use it once on a freshly read row.
void ShopDI::ApplyVipBonusForShopItemData(ShopItemData& shopItemData) {
    float bonus = VipDI::GetVipBonusValue(VipBonusLibrary::giam_percent_price_ruby_shop_tieu_dung);
    shopItemData.price = Reduce(shopItemData.price, bonus);
    shopItemData.priceSale = Reduce(shopItemData.priceSale, bonus);
    shopItemData.priceOverride = Reduce(shopItemData.priceOverride, bonus);
}

std::string ShopDI::RandomFromBangTiLe(const BangTiLeNguyenLieu& bangTiLe, float luckyNumber) {
    float sum = 0;
    for (const auto& [key, entry] : bangTiLe) {
        sum += entry.at("ti le").get<float>();
        // With weights 70 and 30, a number of 69.9 takes the first key and exactly 70 takes the
        // second, because the comparison is strict. For numbers from 0 up, a weight of 0 is
        // therefore never drawn. If the weights add up to only 90, a number of 95 passes every key
        // and reaches the throw.
        if (luckyNumber < sum) return key;
    }
    throw std::runtime_error(StringFormat::FormatNumber(kNguyenLieuSumError, sum, luckyNumber));
}

std::string ShopDI::RandomFromBangTiLe(const BangTiLeNguyenLieu& bangTiLe) {
    return RandomFromBangTiLe(bangTiLe, Roll());
}

std::pair<NguyenLieuData, float> ShopDI::RandomNguyenLieu(const BangTiLeNguyenLieu& bangTiLe,
                                                          float luckyNumber) {
    std::string id = RandomFromBangTiLe(bangTiLe, luckyNumber);
    // The id was just drawn from this same table, so the search always finds an entry and the
    // dereference below needs no check. An entry without the amount member makes at() throw.
    auto entry = std::find_if(bangTiLe.begin(), bangTiLe.end(), [&](const auto& e) { return e.first == id; });
    NguyenLieuData nguyenLieu;
    nguyenLieu.id = id;
    return {nguyenLieu, entry->second.at("so luong").get<float>()};
}

std::pair<NguyenLieuData, float> ShopDI::RandomNguyenLieu(const BangTiLeNguyenLieu& bangTiLe) {
    return RandomNguyenLieu(bangTiLe, Roll());
}

void ShopDI::GetItemGoiTrangBi(const ShopItemData& shopItemData, std::vector<TrangBiData>& listTrangBiData,
                               std::vector<std::pair<NguyenLieuData, float>>& listNguyenLieu) {
    nlohmann::ordered_json itemsData;
    try {
        itemsData = nlohmann::ordered_json::parse(shopItemData.itemsData);
    } catch (const std::exception& e) {
        throw std::runtime_error("The pack '" + shopItemData.id + "' holds no JSON: " + e.what());
    }
    // JSON that is valid but not an object takes end() here, so it fails with the same message as
    // an object without the member.
    auto tables = itemsData.is_object() ? itemsData.find("bang_ti_le") : itemsData.end();
    if (tables == itemsData.end() || !tables->is_object())
        throw std::runtime_error("The pack '" + shopItemData.id + "' names no \"bang_ti_le\"");
    const std::string& id = shopItemData.id;
    auto loai = GetBangTiLe<std::string>(PackTable(*tables, "trang_bi_hoac_nguyen_lieu", id));
    auto loaiTrangBi = GetBangTiLe<std::string>(PackTable(*tables, "loai_trang_bi", id));
    auto phamChat = GetBangTiLe<std::string>(PackTable(*tables, "pham_chat", id));
    auto sao = GetBangTiLe<int>(PackTable(*tables, "sao", id));
    auto nguyenLieu = GetBangTiLe<std::string, nlohmann::ordered_json>(PackTable(*tables, "nguyen_lieu", id));

    // Cleared only after all five tables are loaded, so a bad pack leaves the caller's lists as
    // they were. A draw that throws later leaves them partly filled.
    listTrangBiData.clear();
    listNguyenLieu.clear();
    // The amount is a float compared with the draw count: 2.5 allows draws 0, 1 and 2, so three in
    // total.
    for (int draws = 0; shopItemData.amount > static_cast<float>(draws); ++draws) {
        // The first draw picks the kind, and the item or material is rolled separately. An unknown
        // kind still uses up its draw, so the two lists together can hold fewer entries than there
        // were draws.
        std::string kind = RandomFromBangTiLe(loai);
        if (kind == "trang_bi")
            listTrangBiData.push_back(RandomTrangBi(loaiTrangBi, phamChat, sao));
        else if (kind == "nguyen_lieu")
            listNguyenLieu.push_back(RandomNguyenLieu(nguyenLieu));
        else
            platform::Log::Info("Chưa code cho loại này: " + kind);
    }
}

void ShopDI::GetItemGoiTrangBi(const std::string& shopID, std::vector<TrangBiData>& listTrangBiData,
                               std::vector<std::pair<NguyenLieuData, float>>& listNguyenLieu) {
    std::optional<ShopItemData> row = GetShopItemData(shopID);
    if (!row) throw std::runtime_error("The shop has no row '" + shopID + "'");
    GetItemGoiTrangBi(*row, listTrangBiData, listNguyenLieu);
}

TrangBiData ShopDI::RandomTrangBi(const DataSystem::BangTiLe<std::string>& bangTiLeLoaiTrangBi,
                                  const DataSystem::BangTiLe<std::string>& bangTiLePhamChat,
                                  const DataSystem::BangTiLe<int>& bangTiLeSao) {
    std::string characterID = CharacterDI::GetCharacterIDSelectedOrEmpty();
    return TrangBiData::RandomTrangBiData(
        CharacterDI::GetLoaiSucManh(characterID), CharacterDI::GetHeNhanVat(characterID),
        CharacterLevelDI::GetLevel(characterID), bangTiLeLoaiTrangBi, bangTiLePhamChat, bangTiLeSao);
}

void ShopDI::BuyWithCash(const ShopItemData& shopItemData, std::function<void(const ShopItemData&)> grant,
                         std::function<void(bool purchased)> done) {
    // Refused rows answer through done before this method returns, unlike the store's reply, so a
    // caller must be ready for both timings.
    if (shopItemData.moneyType != MoneyType::Cash || shopItemData.iapProductID.empty()) {
        platform::Log::Info("<color=red>Không thể mua bằng tiền thật: " + shopItemData.id + "</color>");
        if (done) done(false);
        return;
    }
    platform::Product product{shopItemData.iapProductID, shopItemData.GetName().value_or(shopItemData.id),
                              "$" + FormatArg(shopItemData.price).ToString("0.00")};
    // The row is copied into the callback because the reply comes after this call, when the
    // caller's reference may no longer be valid.
    platform::World::Current().Service<platform::Purchases>().Buy(
        product, [row = shopItemData, grant = std::move(grant),
                  done = std::move(done)](const platform::PurchaseReply& reply) {
            if (reply.Succeeded()) {
                // LanDauNapTheDI tests this counter, so a first purchase is what opens the first
                // top-up gift. It is raised before grant runs, and a failed purchase skips both
                // steps but still reaches done.
                UserActionHistoryDI::PlusValue(UserActionLibrary::muaIAP, 1);
                if (grant) grant(row);
            }
            if (done) done(reply.Succeeded());
        });
}

// The lists carry no day of their own. When this is false, they still hold an earlier day's
// entries until ResetNewDay runs.
bool ShopDI::IsRecordOfToday() {
    return DateTimeExtension::IsToday(Load().dayOfRecord);
}

void ShopDI::ResetNewDay() {
    ShopDM data = Load();
    data.listBuyWithOnlineInDay.clear();
    data.listBuyWithAdsInDay.clear();
    // Written in the same save as the emptied lists, so the date and the lists it describes change
    // together.
    data.dayOfRecord = StringFormat::DateTimeToString(Now(), StringFormat::DateTimeFormat::OnlyDate);
    Save(data);
}

// A repeated purchase overwrites the item's stamp, which keeps one record per id. The stamp counts
// online seconds and is not a clock time.
void ShopDI::SaveInfoItemBuyWithOnline(const std::string& itemID) {
    int seconds = TimeOnlineManager::GetSecondsOnline();
    ShopDM data = Load();
    if (ItemBuyWithOnlineInfo* info = Find(data.listBuyWithOnlineInDay, itemID))
        info->lastTimeBuy = seconds;
    else
        data.listBuyWithOnlineInDay.emplace_back(itemID, seconds);
    Save(data);
}

int ShopDI::GetTimeBuyWithOnline(const std::string& itemID) {
    ShopDM data = Load();
    const ItemBuyWithOnlineInfo* info = Find(data.listBuyWithOnlineInDay, itemID);
    return info ? info->lastTimeBuy : 0;
}

int ShopDI::GetSoAdsDaXem(const std::string& itemID) {
    RequireItemID(itemID);
    ShopDM data = Load();
    const ItemBuyWithAdsInfo* info = Find(data.listBuyWithAdsInDay, itemID);
    return info ? info->soLanDaXem : 0;
}

void ShopDI::PlusSoAdsDaXem(const std::string& itemID) {
    if (itemID.empty()) return;
    ShopDM data = Load();
    // A first video adds the record and then raises its count in the same expression, so no
    // separate setup call is needed.
    FindOrAddAds(data, itemID).soLanDaXem += 1;
    Save(data);
}

// The value replaces the count without a range check and leaves the purchase time untouched.
void ShopDI::SetSoAdsDaXem(const std::string& itemID, int value) {
    if (itemID.empty()) return;
    ShopDM data = Load();
    FindOrAddAds(data, itemID).soLanDaXem = value;
    Save(data);
}

// Shares its record with the video count, so it can create one for an item that has no videos
// counted yet.
void ShopDI::SetThoiGianMuaGanNhat(const std::string& itemID) {
    if (itemID.empty()) return;
    ShopDM data = Load();
    FindOrAddAds(data, itemID).thoiGianMuaGanNhat =
        StringFormat::DateTimeToString(Now(), StringFormat::DateTimeFormat::DateAndTime);
    Save(data);
}

// An unreadable stamp is logged and treated like a missing record instead of throwing, so the item
// does not stay blocked.
platform::DateTime ShopDI::GetLastTimeBuyWithAds(const std::string& itemID) {
    RequireItemID(itemID);
    ShopDM data = Load();
    const ItemBuyWithAdsInfo* info = Find(data.listBuyWithAdsInDay, itemID);
    if (!info) return {};
    auto time = StringFormat::TryStringToDateTime(info->thoiGianMuaGanNhat,
                                                  StringFormat::DateTimeFormat::DateAndTime);
    if (time) return *time;
    platform::Log::Warning("<color=red>thoiGianMuaGanNhat không hợp lệ: \"" + info->thoiGianMuaGanNhat +
                           "\"</color>");
    return {};
}

int ShopDI::GetTimeRemainingToWatchAds(const std::string& itemID) {
    if (itemID.empty()) return kNoItemTimeRemaining;
    // Integer division drops the fraction: 3600.9 seconds count as 3600 and still give 3600, while
    // 3601 gives 0. Without a record the last time is the earliest date, so the elapsed time is
    // huge and the result is 0.
    int64_t elapsed = (Now() - GetLastTimeBuyWithAds(itemID)).ticks / platform::TimeSpan::kTicksPerSecond;
    return elapsed <= kSecondsBetweenAdsPurchases ? kSecondsBetweenAdsPurchases : 0;
}
