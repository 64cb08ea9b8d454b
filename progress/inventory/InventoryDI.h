#pragma once
// A character's inventory. Materials: one stack per material id (a stack spent to 0 keeps its row).
// The material grant is the single entry point of every reward in the game, so it also routes the six
// special ids to the currencies, energy and the point counters: "coin", "ruby", "energy", "diem ky nang"
// (skill points), "diem tu do" (free attribute points) and "diem danh vong" (VIP points); these never get a
// material row. Forms without a character id use the selected character.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/utility/StringIntPair.h"
#include "progress/common/LazySequence.h"
#include "progress/inventory/NguyenLieuData.h"

class InventoryDI {
public:
    InventoryDI() = delete;

    static constexpr const char* kPackageNguyenLieu = "{0}/Inventory/NguyenLieu";
    static constexpr const char* kFlagEquipped = "equipped";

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
};
