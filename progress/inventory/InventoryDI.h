#pragma once
// A character's inventory. Materials: one stack per material id (a stack spent to 0 keeps its row).
// Equipment: one row per item copy in the package of its type, at most one of each type flagged
// "equipped"; items are sold for coins or dismantled into powders. The material grant is the single entry
// point of every reward in the game, so it also routes the six special ids to the currencies, energy and the
// point counters: "coin", "ruby", "energy", "diem ky nang" (skill points), "diem tu do" (free attribute
// points) and "diem danh vong" (VIP points); these never get a material row. Forms without a character id use
// the selected character.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/utility/StringIntPair.h"
#include "progress/common/LazySequence.h"
#include "progress/inventory/ItemType.h"
#include "progress/inventory/NguyenLieuData.h"
#include "progress/inventory/TrangBiData.h"

class InventoryDI {
public:
    InventoryDI() = delete;

    static constexpr const char* kPackageNguyenLieu = "{0}/Inventory/NguyenLieu";
    static constexpr const char* kFlagEquipped = "equipped";
    static constexpr const char* kPackageTrangBi = "{0}/Inventory/TrangBi";

    // The special ids, in routing order.
    static const std::vector<std::string>& listNguyenLieuSpecial();
    static bool IsNguyenLieuSpecial(const std::string& nguyenLieuID);
    static std::string GetPackageNguyenLieu(const std::string& characterID);

    // The material stack of a row id; none when no material row has that id.
    static std::optional<NguyenLieuData> GetNguyenLieuData(int64_t urID);
    // 0 without a row.
    static float GetNguyenLieuAmount(const std::string& characterID, const std::string& nguyenLieuID);
    static float GetNguyenLieuAmount(const std::string& nguyenLieuID);
    // The stacks above 0, in the store's order.
    static LazySequence<NguyenLieuData> GetAllNguyenLieuData(const std::string& characterID);
    static LazySequence<NguyenLieuData> GetAllNguyenLieuData();

    // A grant without the material event (a special id posts its own feature's event). A negative (or
    // not finite) amount is refused: logged, nothing granted, false.
    static bool PlusNguyenLieu_NoFireEvent(const std::string& characterID, const std::string& nguyenLieuID,
                                           float amount);
    // The routing of a special id (amounts of energy and points truncated to whole numbers); another id
    // is only logged.
    static bool PlusNguyenLieuSpecial(const std::string& characterID, const std::string& nguyenLieuID,
                                      float amount);
    // One grant, then one `OnNguyenLieuChanged` (none when the grant was refused).
    static bool PlusNguyenLieu(const std::string& characterID, const std::string& nguyenLieuID, float amount);
    static bool PlusNguyenLieu(const std::string& nguyenLieuID, float amount);
    static bool PlusNguyenLieu(const StringIntPair& nguyenLieu);
    // Every grant in list order, then one `OnNguyenLieuChanged` (also for an empty list); refused entries
    // are skipped.
    static void PlusNguyenLieu(const std::vector<StringIntPair>& listNguyenLieu);
    static void PlusNguyenLieu(const std::vector<std::pair<NguyenLieuData, float>>& listNguyenLieu);

    // Spends from a material row (never a special id): 0 is true at once; no row, too little or a negative
    // amount is false with nothing changed.
    static bool MinusNguyenLieu_NoFireEvent(const std::string& characterID, const std::string& nguyenLieuID,
                                            float amount);
    // The spend, and `OnNguyenLieuChanged` whenever it answers true.
    static bool MinusNguyenLieu(const std::string& characterID, const std::string& nguyenLieuID,
                                float amount);
    static bool MinusNguyenLieu(const std::string& nguyenLieuID, float amount);
    // Makes the selected character's stack equal to the amount by granting or spending the difference.
    static void SetNguyenLieuAmount(const std::string& nguyenLieuID, float amount);

    // Soft-deletes an inventory row by id; false for no such row or a row outside the inventory. An
    // equipped item's deletion posts `OnEquippedChanged` then `OnTrangBiChanged`.
    static bool DeleteItem(int64_t rowURID);

    // ---- equipment ----
    // "<character id>/Inventory/TrangBi/<type member name>" (VuKhi, Ao, Quan, Mu); none for a type that
    // is not equipment.
    static std::optional<std::string> GetPackageTrangBi(const std::string& characterID, ItemType itemType);
    // The prefix shared by the four packages.
    static std::string GetPackageTrangBi(const std::string& characterID);

    // The item of a row, with its back-pointer; data that does not parse fails, naming the row.
    static TrangBiData CreateTrangBiDataFromItemUR(Kovalt::SaveGame::RowUR rowUR);
    // The item of a row id; none when no equipment row has that id (or its data does not parse, logged).
    static std::optional<TrangBiData> GetTrangBiData(int64_t urID);
    // The character's items of every type (or of one), in the store's order; the equipped ones only when
    // asked. A row whose data does not parse is left out (logged) and kept in the store.
    static LazySequence<TrangBiData> GetAllTrangBiData(const std::string& characterID, bool includeEquipped);
    static LazySequence<TrangBiData> GetAllTrangBiData(bool includeEquipped);
    static LazySequence<TrangBiData> GetAllTrangBiData(const std::string& characterID, ItemType itemType,
                                                       bool includeEquipped);
    static LazySequence<TrangBiData> GetAllTrangBiData(ItemType itemType, bool includeEquipped);
    // The equipped item of a type; none when nothing of that type is worn.
    static std::optional<TrangBiData> GetTrangBiDataEquipped(const std::string& characterID,
                                                             ItemType itemType);
    static std::optional<TrangBiData> GetTrangBiDataEquipped(ItemType itemType);
    // Every equipped item of the character.
    static LazySequence<TrangBiData> GetListTrangBiDataEquipped(const std::string& characterID);

    // A new unequipped row holding the item (posts nothing); false while logged out or for an item
    // whose type is not equipment (logged).
    static bool AddTrangBiData(const std::string& characterID, const TrangBiData& trangBiData);
    static bool AddTrangBiData(const TrangBiData& trangBiData);
    static void AddTrangBiData(const std::vector<TrangBiData>& listTrangBiData);

    // Moves the equipped mark of the item's type to the item, then posts `OnEquippedChanged` and
    // `OnTrangBiChanged`. The item must have been read from the store and its row must still be one of
    // the character's items of its type; otherwise it is refused (logged, false) and nothing changes.
    static bool EquipTrangBi(const std::string& characterID, const TrangBiData& trangBiData);
    static bool EquipTrangBi(const TrangBiData& trangBiData);
    // Clears the item's mark, then posts the same two events; refused like equipping.
    static bool UnEquipTrangBi(const std::string& characterID, const TrangBiData& trangBiData);
    static bool UnEquipTrangBi(const TrangBiData& trangBiData);

    // Deletes the item's row and earns its price in coins, then posts `OnEquippedChanged` when it was
    // equipped, else `OnTrangBiChanged`. False, with nothing paid or posted, when the row cannot be deleted.
    static bool BanTrangBi(const TrangBiData& trangBiData);
    // Deletes each row in list order and earns the prices of the rows actually deleted, then posts
    // `OnEquippedChanged` and `OnTrangBiChanged`; failures are logged with their count.
    static void BanTrangBi(const std::vector<TrangBiData>& listTrangBiData);
    // Deletes the item's row and grants its yield as "bot cuong hoa" then "bot luyen kim", then posts
    // `OnEquippedChanged` when it was equipped, else `OnTrangBiChanged`. False, with nothing granted or
    // posted, when the row cannot be deleted.
    static bool PhanTachTrangBi(const TrangBiData& trangBiData);

    // The coin price of an item: the sell columns of its upgrade level, stars and quality added up.
    static int TinhGiaBanTrangBi(const TrangBiData& trangBiData);
    static int TinhGiaBanTrangBi(const std::vector<TrangBiData>& listTrangBiData);
    // The dismantle yield: enhancement powder from the upgrade level and quality, alchemy powder from the
    // stars.
    static void TinhNguyenLieuPhanTachTrangBi(const TrangBiData& trangBiData, int& botCuongHoa,
                                              int& botLuyenKim);
};
