/*
 * Keeps materials as save-game rows, found by the character's package and the material id, and
 * deletes inventory rows of either kind. Grants meet in PlusNguyenLieu_NoFireEvent, which refuses
 * bad amounts, hands special ids to their own features and otherwise raises or inserts a row;
 * spends meet in MinusNguyenLieu_NoFireEvent. The forms around them fill in the selected character
 * and post the change event after the write, so listeners read the new amounts. A list of grants
 * posts once, at its end.
 */
#include "progress/inventory/InventoryDI.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "foundation/events/EventDispatcher.h"
#include "foundation/events/EventID.h"
#include "platform/core/Log.h"
#include "progress/attributepoints/DiemThuocTinhDI.h"
#include "progress/character/CharacterDI.h"
#include "progress/common/ProgressStore.h"
#include "progress/energy/EnergyDI.h"
#include "progress/inventory/MoneyDI.h"
#include "progress/skill/CharacterSkillPointDI.h"
#include "progress/vip/VipDI.h"

using Kovalt::SaveGame::RowUR;

namespace {

const std::string kInventoryMark = "/Inventory/";
// Has to match the part of kPackageNguyenLieu after "{0}"; if they differ, GetNguyenLieuData finds
// no material row.
const std::string kNguyenLieuSuffix = "/Inventory/NguyenLieu";

std::string Selected() {
    return CharacterDI::GetCharacterIDSelectedOrEmpty();
}

bool EndsWith(const std::string& text, const std::string& suffix) {
    // The length test comes first because the unsigned subtraction would wrap for a text shorter
    // than the suffix.
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Grants take amounts of 0 or more; anything else would take from the player through a reward.
bool RefuseGrant(const std::string& nguyenLieuID, float amount) {
    // True means refused. NaN fails the first comparison, and positive infinity is caught by the
    // second.
    if (amount >= 0 && std::isfinite(amount)) return false;
    platform::Log::Info("<color=red>Không thể nhận " + nguyenLieuID + " với số lượng " +
                        std::to_string(amount) + "</color>");
    return true;
}

// Drops the fraction, so 2.9 becomes 2, and holds the result between 0 and the largest int. The
// clamp works in double because a float cannot hold that limit exactly and would round it up past
// the int range.
int WholePart(float amount) {
    return static_cast<int>(
        std::clamp<double>(std::trunc(amount), 0, static_cast<double>(std::numeric_limits<int>::max())));
}

// The record of a material row. Its only field is the row's own resource id, so data that no longer
// parses is read from the row instead of making the whole inventory unreadable.
NguyenLieuData DataOf(RowUR row) {
    std::optional<NguyenLieuData> stored;
    try {
        stored = row.GetData<NguyenLieuData>();
    } catch (const std::exception& e) {
        platform::Log::Warning("<color=red>The material row " + std::to_string(row.id) +
                               " holds data that does not parse (" + e.what() +
                               "); its resource id is used</color>");
    }
    // The same fallback covers a row without data. The id is copied out before the row is moved
    // into the back-pointer below, so these two steps cannot change places.
    NguyenLieuData data = stored.value_or(NguyenLieuData{row.resourceID, std::nullopt});
    data.rowUR = std::move(row);
    return data;
}

void PostNguyenLieuChanged() {
    EventDispatcher::Instance().PostEvent(EventID::Inventory::OnNguyenLieuChanged);
}

}  // namespace

// An id added here also needs a branch in PlusNguyenLieuSpecial: being listed keeps it from
// getting a material row, and without a branch nothing is granted.
const std::vector<std::string>& InventoryDI::listNguyenLieuSpecial() {
    static const std::vector<std::string> ids = {"coin",         "ruby",       "energy",
                                                 "diem ky nang", "diem tu do", "diem danh vong"};
    return ids;
}

bool InventoryDI::IsNguyenLieuSpecial(const std::string& nguyenLieuID) {
    const auto& ids = listNguyenLieuSpecial();
    return std::find(ids.begin(), ids.end(), nguyenLieuID) != ids.end();
}

std::string InventoryDI::GetPackageNguyenLieu(const std::string& characterID) {
    return ProgressStore::FormatPath(kPackageNguyenLieu, characterID);
}

std::optional<NguyenLieuData> InventoryDI::GetNguyenLieuData(int64_t urID) {
    auto row = ProgressStore::GetRow(urID);
    // A row id can name a row of any package, so the suffix test keeps an equipment row from being
    // read as a material. It accepts the materials of every character, not just the selected one.
    if (!row || !EndsWith(row->package, kNguyenLieuSuffix)) return std::nullopt;
    return DataOf(std::move(*row));
}

float InventoryDI::GetNguyenLieuAmount(const std::string& characterID, const std::string& nguyenLieuID) {
    auto row = ProgressStore::GetRow(GetPackageNguyenLieu(characterID), nguyenLieuID);
    return row ? row->amount : 0;
}

float InventoryDI::GetNguyenLieuAmount(const std::string& nguyenLieuID) {
    return GetNguyenLieuAmount(Selected(), nguyenLieuID);
}

LazySequence<NguyenLieuData> InventoryDI::GetAllNguyenLieuData(const std::string& characterID) {
    // The package is captured by value, so the sequence does not depend on the caller's string
    // still existing. Stacks spent to 0 keep their rows and are filtered out here.
    return LazySequence<NguyenLieuData>([package = GetPackageNguyenLieu(characterID)] {
        std::vector<NguyenLieuData> list;
        for (RowUR& row : ProgressStore::GetRows(package))
            if (row.amount > 0) list.push_back(DataOf(std::move(row)));
        return list;
    });
}

LazySequence<NguyenLieuData> InventoryDI::GetAllNguyenLieuData() {
    // The selection is read now, so changing the character later does not redirect a sequence
    // already handed out.
    return GetAllNguyenLieuData(Selected());
}

bool InventoryDI::PlusNguyenLieu_NoFireEvent(const std::string& characterID, const std::string& nguyenLieuID,
                                             float amount) {
    if (RefuseGrant(nguyenLieuID, amount)) return false;
    // Tested before any row is looked up, which is what keeps special ids out of the material
    // package.
    if (IsNguyenLieuSpecial(nguyenLieuID)) return PlusNguyenLieuSpecial(characterID, nguyenLieuID, amount);
    std::string package = GetPackageNguyenLieu(characterID);
    if (auto row = ProgressStore::GetRow(package, nguyenLieuID)) {
        row->amount += amount;
        return row->Commit();
    }
    // A grant of 0 for a material without a row still inserts one, with amount 0;
    // GetAllNguyenLieuData leaves it out.
    return ProgressStore::InsertRow(
        RowUR(package, nguyenLieuID, amount, NguyenLieuData{nguyenLieuID, std::nullopt}));
}

bool InventoryDI::PlusNguyenLieuSpecial(const std::string& characterID, const std::string& nguyenLieuID,
                                        float amount) {
    // Checked again because this method can be called directly. Without it, WholePart would
    // quietly turn a negative amount into 0, while coins and rubies would receive it as it is.
    // Only the skill and attribute points are given the character id.
    if (RefuseGrant(nguyenLieuID, amount)) return false;
    if (nguyenLieuID == "coin")
        MoneyDI::PlusCoin(amount);
    else if (nguyenLieuID == "ruby")
        MoneyDI::PlusRuby(amount);
    else if (nguyenLieuID == "energy")
        EnergyDI::PlusEnergy(WholePart(amount));
    else if (nguyenLieuID == "diem ky nang")
        CharacterSkillPointDI::PlusSkillPointChuaCong(characterID, WholePart(amount));
    else if (nguyenLieuID == "diem tu do")
        DiemThuocTinhDI::PlusDiemTuDo(characterID, WholePart(amount));
    else if (nguyenLieuID == "diem danh vong")
        VipDI::PlusVIPPoint(WholePart(amount));
    else
        platform::Log::Info("<color=red>Chưa code thêm: " + nguyenLieuID + "</color>");
    return true;
}

bool InventoryDI::PlusNguyenLieu(const std::string& characterID, const std::string& nguyenLieuID,
                                 float amount) {
    if (!PlusNguyenLieu_NoFireEvent(characterID, nguyenLieuID, amount)) return false;
    PostNguyenLieuChanged();
    return true;
}

bool InventoryDI::PlusNguyenLieu(const std::string& nguyenLieuID, float amount) {
    return PlusNguyenLieu(Selected(), nguyenLieuID, amount);
}

bool InventoryDI::PlusNguyenLieu(const StringIntPair& nguyenLieu) {
    return PlusNguyenLieu(Selected(), nguyenLieu.key, static_cast<float>(nguyenLieu.value));
}

void InventoryDI::PlusNguyenLieu(const std::vector<StringIntPair>& listNguyenLieu) {
    // Read once, so the whole list goes to one character even if a listener of a special grant
    // changes the selection midway.
    std::string characterID = Selected();
    for (const StringIntPair& pair : listNguyenLieu)
        PlusNguyenLieu_NoFireEvent(characterID, pair.key, static_cast<float>(pair.value));
    PostNguyenLieuChanged();
}

void InventoryDI::PlusNguyenLieu(const std::vector<std::pair<NguyenLieuData, float>>& listNguyenLieu) {
    std::string characterID = Selected();
    for (const auto& [data, amount] : listNguyenLieu)
        PlusNguyenLieu_NoFireEvent(characterID, data.id, amount);
    PostNguyenLieuChanged();
}

bool InventoryDI::MinusNguyenLieu_NoFireEvent(const std::string& characterID, const std::string& nguyenLieuID,
                                              float amount) {
    if (amount == 0) return true;
    // Written as a negation so that NaN is refused too; `amount <= 0` would let it through.
    if (!(amount > 0) || !std::isfinite(amount)) return false;
    auto row = ProgressStore::GetRow(GetPackageNguyenLieu(characterID), nguyenLieuID);
    // Special ids end here as well, since grants give them no row to spend from.
    if (!row || row->amount < amount) return false;
    row->amount -= amount;
    return row->Commit();
}

bool InventoryDI::MinusNguyenLieu(const std::string& characterID, const std::string& nguyenLieuID,
                                  float amount) {
    if (!MinusNguyenLieu_NoFireEvent(characterID, nguyenLieuID, amount)) return false;
    PostNguyenLieuChanged();
    return true;
}

bool InventoryDI::MinusNguyenLieu(const std::string& nguyenLieuID, float amount) {
    return MinusNguyenLieu(Selected(), nguyenLieuID, amount);
}

// Works by difference: from 7, a target of 10 grants 3 and a target of 4 spends 3. An equal target
// writes and posts nothing. A negative target asks for more than is held, so the spend is refused
// and the stack stays as it was.
void InventoryDI::SetNguyenLieuAmount(const std::string& nguyenLieuID, float amount) {
    float current = GetNguyenLieuAmount(nguyenLieuID);
    if (amount > current)
        PlusNguyenLieu(nguyenLieuID, amount - current);
    else if (amount < current)
        MinusNguyenLieu(nguyenLieuID, current - amount);
}

bool InventoryDI::DeleteItem(int64_t rowURID) {
    // Read before the deletion because the package decides whether the row may go, and its flags
    // are still needed afterwards to choose the events.
    auto row = ProgressStore::GetRow(rowURID);
    if (!row) return false;
    // Searched anywhere in the package, not just at its end, because equipment packages go on
    // after the mark, as in "vuro/Inventory/TrangBi/VuKhi".
    if (row->package.find(kInventoryMark) == std::string::npos) {
        platform::Log::Info("<color=red>Row " + std::to_string(rowURID) + " không thuộc túi đồ</color>");
        return false;
    }
    if (!Kovalt::SaveGame::SaveGame::UR::Delete(rowURID)) return false;
    // Deleting clears the equipped mark with the row: no screen may keep showing the item as worn.
    if (row->flags == kFlagEquipped) {
        EventDispatcher::Instance().PostEvent(EventID::Inventory::OnEquippedChanged);
        EventDispatcher::Instance().PostEvent(EventID::Inventory::OnTrangBiChanged);
    }
    // Deleting a material or an unequipped item gets here without an event, so a caller that shows
    // the list must refresh it itself.
    return true;
}
