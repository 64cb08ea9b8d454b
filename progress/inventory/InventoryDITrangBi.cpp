// The equipment side of the inventory: one row per item copy, the equipped mark, selling and
// dismantling, and the valuation of both.
#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>

#include "foundation/events/EventDispatcher.h"
#include "foundation/events/EventID.h"
#include "platform/core/Log.h"
#include "progress/character/CharacterDI.h"
#include "progress/common/ProgressStore.h"
#include "progress/common/StaticGameData.h"
#include "progress/inventory/InventoryDI.h"
#include "progress/inventory/MoneyDI.h"
#include "storage/savegame/SaveGame.h"

using Kovalt::SaveGame::RowUR;

namespace {

// The slash after TrangBi demands a further path segment, the item type that GetPackageTrangBi
// appends, so a package ending at TrangBi itself does not match.
const std::string kTrangBiMark = "/Inventory/TrangBi/";

std::string Selected() {
    return CharacterDI::GetCharacterIDSelectedOrEmpty();
}

// Ends in a slash so that a prefix search covers the packages of all item types of this character
// and stops at a whole path segment.
std::string ItemPrefix(const std::string& characterID) {
    return InventoryDI::GetPackageTrangBi(characterID) + "/";
}

bool IsTrangBiRow(const RowUR& row) {
    return row.package.find(kTrangBiMark) != std::string::npos;
}

// Takes the row by value so that callers can move it in. An empty result means there is no usable
// record, and callers pass that on or skip the row.
std::optional<TrangBiData> TryItem(RowUR row) {
    return ProgressStore::TryReadRecord<TrangBiData>(std::move(row), "equipment");
}

// Consumes the rows and keeps their order. Rows that TryItem cannot turn into an item are left
// out, so the result may be shorter than the input.
std::vector<TrangBiData> Items(std::vector<RowUR> rows, bool includeEquipped) {
    std::vector<TrangBiData> items;
    items.reserve(rows.size());
    for (RowUR& row : rows) {
        // The flag must be read before the next line moves the row away.
        if (!includeEquipped && row.flags == InventoryDI::kFlagEquipped) continue;
        if (auto item = TryItem(std::move(row))) items.push_back(std::move(*item));
    }
    return items;
}

// The stored row of an item read from the store: none for an item without a back-pointer, or whose
// row is gone or is not an equipment row.
std::optional<RowUR> StoredRow(const TrangBiData& item, const char* operation) {
    // Reads the row again by id instead of using the copy inside the item, so the package and
    // flags that callers act on are those in the store now.
    std::optional<RowUR> row = item.rowUR ? ProgressStore::GetRow(item.rowUR->id) : std::nullopt;
    if (row && IsTrangBiRow(*row)) return row;
    platform::Log::Info(std::string("<color=red>") + operation + ": trang bị '" + item.id +
                        "' không còn trong túi đồ</color>");
    return std::nullopt;
}

// Deletes the item's row; none when that is refused, else whether the row was equipped.
std::optional<bool> DeleteRow(const TrangBiData& item, const char* operation) {
    // The result has three states: empty means nothing was deleted, false means an unworn item was
    // deleted, true a worn one. Callers must test the optional itself before its value. The flag
    // comes from the local copy of the row, which outlives the deletion.
    auto row = StoredRow(item, operation);
    if (!row || !Kovalt::SaveGame::SaveGame::UR::Delete(row->id)) return std::nullopt;
    return row->flags == InventoryDI::kFlagEquipped;
}

void Post(EventID::Inventory id) {
    EventDispatcher::Instance().PostEvent(id);
}

void PostEquipmentChanged() {
    Post(EventID::Inventory::OnEquippedChanged);
    Post(EventID::Inventory::OnTrangBiChanged);
}

// The sell or dismantle columns of the item's type: the weapon's or the other equipment's.
const char* DestroyColumn(const TrangBiData& item, bool sell) {
    // Only VuKhi selects the weapon columns; every other type falls through to the second pair.
    // Selling an Ao, for example, reads ban_phong_ngu.
    if (item.itemType == ItemType::VuKhi) return sell ? "ban_vu_khi" : "phan_tach_vu_khi";
    return sell ? "ban_phong_ngu" : "phan_tach_phong_ngu";
}

// Three scalar subqueries always form one row, with NULL where a lookup finds nothing, which lets
// DestroyCells tell which table lacks the entry. The column name is concatenated because SQL
// cannot bind identifiers; it comes from the literals in DestroyColumn, while the item's values
// are bound.
std::string DestroyQuery(const char* column) {
    const std::string c(column);
    return "SELECT (SELECT " + c + " FROM destroy_cuong_hoa WHERE cuong_hoa = ?), (SELECT " + c +
           " FROM destroy_sao WHERE sao = ?), (SELECT " + c + " FROM destroy_pham_chat WHERE pham_chat = ?)";
}

// The three cells of the item's upgrade level, stars and quality; a missing one fails, named.
std::array<int64_t, 3> DestroyCells(const TrangBiData& item, bool sell) {
    const auto& row = ProgressGameData::FirstRow(DestroyQuery(DestroyColumn(item, sell)),
                                                 {item.cuongHoa, item.sao, item.phamChatID});
    // Must stay in the order of the subqueries and their bound values, since the index picks both
    // the cell and the table named in the error.
    const char* tables[] = {"destroy_cuong_hoa", "destroy_sao", "destroy_pham_chat"};
    std::array<int64_t, 3> cells{};
    for (int i = 0; i < 3; ++i) {
        if (!row || (*row)[i].IsNull())
            throw std::runtime_error(std::string("The game data has no ") + tables[i] +
                                     " row for the item '" + item.id + "' (upgrade " +
                                     std::to_string(item.cuongHoa) + ", " + std::to_string(item.sao) +
                                     " stars, " + item.phamChatID + ")");
        cells[i] = (*row)[i].AsInt64();
    }
    return cells;
}

// Clamps instead of letting the narrowing wrap: with a 32-bit int, 3000000000 becomes 2147483647.
int ToInt(int64_t value) {
    return static_cast<int>(
        std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

std::optional<std::string> InventoryDI::GetPackageTrangBi(const std::string& characterID, ItemType itemType) {
    if (!ItemTypeExtension::IsTrangBi(itemType)) return std::nullopt;
    // The dereference relies on MemberName knowing every type that IsTrangBi accepts.
    return GetPackageTrangBi(characterID) + "/" + *ItemTypeExtension::MemberName(itemType);
}

std::string InventoryDI::GetPackageTrangBi(const std::string& characterID) {
    return ProgressStore::FormatPath(kPackageTrangBi, characterID);
}

// Does not check the package as GetTrangBiData does, so the caller must pass an equipment row.
TrangBiData InventoryDI::CreateTrangBiDataFromItemUR(RowUR rowUR) {
    return ProgressStore::ReadRecord<TrangBiData>(std::move(rowUR), "equipment");
}

std::optional<TrangBiData> InventoryDI::GetTrangBiData(int64_t urID) {
    auto row = ProgressStore::GetRow(urID);
    if (!row || !IsTrangBiRow(*row)) return std::nullopt;
    return TryItem(std::move(*row));
}

LazySequence<TrangBiData> InventoryDI::GetAllTrangBiData(const std::string& characterID,
                                                         bool includeEquipped) {
    // The store is read inside the closure, not at this call. The prefix is captured by value
    // because the sequence may outlive the argument.
    return LazySequence<TrangBiData>([prefix = ItemPrefix(characterID), includeEquipped] {
        return Items(ProgressStore::GetRowsWithPrefix(prefix), includeEquipped);
    });
}

LazySequence<TrangBiData> InventoryDI::GetAllTrangBiData(bool includeEquipped) {
    // The selected character is resolved now; a later change of selection does not redirect a
    // sequence already handed out.
    return GetAllTrangBiData(Selected(), includeEquipped);
}

LazySequence<TrangBiData> InventoryDI::GetAllTrangBiData(const std::string& characterID, ItemType itemType,
                                                         bool includeEquipped) {
    return LazySequence<TrangBiData>([package = GetPackageTrangBi(characterID, itemType), includeEquipped] {
        // A type that is not equipment has no package and gives an empty sequence rather than an
        // error.
        if (!package) return std::vector<TrangBiData>{};
        return Items(ProgressStore::GetRows(*package), includeEquipped);
    });
}

LazySequence<TrangBiData> InventoryDI::GetAllTrangBiData(ItemType itemType, bool includeEquipped) {
    return GetAllTrangBiData(Selected(), itemType, includeEquipped);
}

std::optional<TrangBiData> InventoryDI::GetTrangBiDataEquipped(const std::string& characterID,
                                                               ItemType itemType) {
    auto package = GetPackageTrangBi(characterID, itemType);
    if (!package) return std::nullopt;
    // Expects at most one marked row per package, which EquipTrangBi maintains by clearing the old
    // mark before setting the new one.
    auto row = ProgressStore::GetRowWithFlag(*package, kFlagEquipped);
    if (!row) return std::nullopt;
    return TryItem(std::move(*row));
}

std::optional<TrangBiData> InventoryDI::GetTrangBiDataEquipped(ItemType itemType) {
    return GetTrangBiDataEquipped(Selected(), itemType);
}

LazySequence<TrangBiData> InventoryDI::GetListTrangBiDataEquipped(const std::string& characterID) {
    return LazySequence<TrangBiData>([prefix = ItemPrefix(characterID)] {
        // The store already filters by the equipped flag, so Items must be told to include
        // equipped rows; passing false would drop them all.
        return Items(ProgressStore::GetRowsWithPrefix(prefix, std::string(kFlagEquipped)), true);
    });
}

bool InventoryDI::AddTrangBiData(const std::string& characterID, const TrangBiData& trangBiData) {
    auto package = GetPackageTrangBi(characterID, trangBiData.itemType);
    if (!package) {
        platform::Log::Info("<color=red>Không thể thêm '" + trangBiData.id + "': loại " +
                            std::to_string(static_cast<int>(trangBiData.itemType)) +
                            " không phải trang bị</color>");
        return false;
    }
    // The amount is 1 because each copy has its own row instead of raising a count on a shared
    // one.
    return ProgressStore::InsertRow(RowUR(*package, trangBiData.id, 1, trangBiData));
}

bool InventoryDI::AddTrangBiData(const TrangBiData& trangBiData) {
    return AddTrangBiData(Selected(), trangBiData);
}

void InventoryDI::AddTrangBiData(const std::vector<TrangBiData>& listTrangBiData) {
    // Read once, so the whole list goes to the same character. An item refused for its type is
    // logged and the rest are still added.
    std::string characterID = Selected();
    for (const TrangBiData& item : listTrangBiData) AddTrangBiData(characterID, item);
}

bool InventoryDI::EquipTrangBi(const std::string& characterID, const TrangBiData& trangBiData) {
    auto row = StoredRow(trangBiData, "EquipTrangBi");
    if (!row) return false;
    // The mark moves within the package the item really lies in, which must be this character's
    // package of the item's type: anything else would leave two worn items of one type.
    auto package = GetPackageTrangBi(characterID, trangBiData.itemType);
    if (!package || row->package != *package) {
        platform::Log::Info("<color=red>EquipTrangBi: trang bị '" + trangBiData.id + "' nằm trong '" +
                            row->package + "'</color>");
        return false;
    }
    // The old mark is cleared and committed first, so a stop between the two commits leaves no
    // worn item of this type instead of two.
    if (auto equipped = ProgressStore::GetRowWithFlag(*package, kFlagEquipped)) {
        equipped->flags.clear();
        equipped->Commit();
    }
    row->flags = kFlagEquipped;
    row->Commit();
    PostEquipmentChanged();
    return true;
}

bool InventoryDI::EquipTrangBi(const TrangBiData& trangBiData) {
    return EquipTrangBi(Selected(), trangBiData);
}

// The character is not used: the row is found through the item's own back-pointer. Taking off an
// item that is not worn also succeeds and posts the events.
bool InventoryDI::UnEquipTrangBi(const std::string& /*characterID*/, const TrangBiData& trangBiData) {
    auto row = StoredRow(trangBiData, "UnEquipTrangBi");
    if (!row) return false;
    row->flags.clear();
    row->Commit();
    PostEquipmentChanged();
    return true;
}

bool InventoryDI::UnEquipTrangBi(const TrangBiData& trangBiData) {
    return UnEquipTrangBi(Selected(), trangBiData);
}

bool InventoryDI::BanTrangBi(const TrangBiData& trangBiData) {
    // Priced before the deletion because the valuation throws when game data is missing; the item
    // then stays in the inventory.
    int price = TinhGiaBanTrangBi(trangBiData);
    std::optional<bool> wasEquipped = DeleteRow(trangBiData, "BanTrangBi");
    if (!wasEquipped) return false;
    MoneyDI::PlusCoin(static_cast<float>(price));
    // Posts one event, chosen by whether the sold item was worn, unlike equipping, which posts
    // both.
    Post(*wasEquipped ? EventID::Inventory::OnEquippedChanged : EventID::Inventory::OnTrangBiChanged);
    return true;
}

void InventoryDI::BanTrangBi(const std::vector<TrangBiData>& listTrangBiData) {
    // Every price first, so missing game data stops the sale before anything is deleted.
    std::vector<int> prices;
    prices.reserve(listTrangBiData.size());
    for (const TrangBiData& item : listTrangBiData) prices.push_back(TinhGiaBanTrangBi(item));
    int64_t paid = 0;
    int success = 0, failed = 0;
    for (size_t i = 0; i < listTrangBiData.size(); ++i) {
        // Tests whether a row was deleted, not whether it was worn. With prices 100, 250 and 40
        // and the second deletion refused, 140 is paid, with 2 successes and 1 failure. An item
        // listed twice is paid once, as its row is gone the second time.
        if (DeleteRow(listTrangBiData[i], "BanTrangBi")) {
            paid += prices[i];
            ++success;
        } else {
            ++failed;
        }
    }
    // Only what left the inventory is paid for.
    MoneyDI::PlusCoin(static_cast<float>(paid));
    // Posts both events without tracking which items were worn, since a batch can mix worn and
    // unworn ones.
    PostEquipmentChanged();
    if (failed > 0)
        platform::Log::Info("<color=red>Bán trang bị có lỗi: \nSuccess: " + std::to_string(success) +
                            "  -  Failed: " + std::to_string(failed));
}

bool InventoryDI::PhanTachTrangBi(const TrangBiData& trangBiData) {
    int botCuongHoa = 0, botLuyenKim = 0;
    // Worked out before the deletion, as this can throw; the materials are credited only once the
    // row is gone.
    TinhNguyenLieuPhanTachTrangBi(trangBiData, botCuongHoa, botLuyenKim);
    std::optional<bool> wasEquipped = DeleteRow(trangBiData, "PhanTachTrangBi");
    if (!wasEquipped) return false;
    PlusNguyenLieu("bot cuong hoa", static_cast<float>(botCuongHoa));
    PlusNguyenLieu("bot luyen kim", static_cast<float>(botLuyenKim));
    Post(*wasEquipped ? EventID::Inventory::OnEquippedChanged : EventID::Inventory::OnTrangBiChanged);
    return true;
}

int InventoryDI::TinhGiaBanTrangBi(const TrangBiData& trangBiData) {
    // The price is the plain sum of the three cells, added in 64 bits and then clamped: 100, 50
    // and 25 give 175.
    auto cells = DestroyCells(trangBiData, true);
    return ToInt(cells[0] + cells[1] + cells[2]);
}

int InventoryDI::TinhGiaBanTrangBi(const std::vector<TrangBiData>& listTrangBiData) {
    int64_t total = 0;
    // Each price is already clamped and the 64-bit total is clamped again. An empty list gives 0,
    // and one item without game data makes the whole call throw.
    for (const TrangBiData& item : listTrangBiData) total += TinhGiaBanTrangBi(item);
    return ToInt(total);
}

void InventoryDI::TinhNguyenLieuPhanTachTrangBi(const TrangBiData& trangBiData, int& botCuongHoa,
                                                int& botLuyenKim) {
    auto cells = DestroyCells(trangBiData, false);
    // Upgrade level and quality yield botCuongHoa, stars alone yield botLuyenKim: cells 10, 4 and
    // 6 give 16 and 4. If DestroyCells throws, both outputs keep their former values.
    botCuongHoa = ToInt(cells[0] + cells[2]);
    botLuyenKim = ToInt(cells[1]);
}
