/*
 * Answers questions about VIP standing from one saved document and the tables `vip` and
 * `vip_bonus`. The document holds the points and the claimed levels but not the level itself,
 * which is looked up from the points whenever it is needed, so the two cannot drift apart. Gift
 * status combines both sources: the claimed list first, then the level reached. Overloads that
 * take a document or a level let a caller reuse what it has already loaded.
 */
#include "progress/vip/VipDI.h"

#include <algorithm>
#include <stdexcept>

#include "foundation/events/EventDispatcher.h"
#include "foundation/events/EventID.h"
#include "foundation/utility/StringIntPairExtension.h"
#include "platform/core/Log.h"
#include "progress/common/ProgressStore.h"
#include "progress/common/StaticGameData.h"
#include "storage/datasystem/GameData.h"
#include "storage/db/SqliteError.h"
#include "storage/language/LanguageManager.h"

using DataSystem::ReceiveStatus;

namespace {

// A bound parameter can stand for a value but not for a column name, so the column is joined into
// the SQL. Callers pass a literal from this file; the level is bound.
std::optional<std::string> LevelText(const char* column, int vipLevel) {
    return DataSystem::GameData().GetObject<std::string>(
        std::string("SELECT ") + column + " FROM vip WHERE vip_level = ?", {vipLevel});
}

}  // namespace

VipDM VipDI::Load() {
    return ProgressStore::Load<VipDM>(kPath);
}

void VipDI::Save(const VipDM& dataModel) {
    ProgressStore::Save(kPath, dataModel);
}

void VipDI::PlusVIPPoint(int vipPoint) {
    // Zero passes this test: it saves and posts the event with the total unchanged.
    if (vipPoint < 0) {
        platform::Log::Info("<color=red>Không thể cộng điểm VIP âm: " + std::to_string(vipPoint) +
                            "</color>");
        return;
    }
    VipDM data = Load();
    data.vipPoint += vipPoint;
    Save(data);
    // Comes after the save because listeners such as Vip_DotNotify depend on the stored points,
    // not on a value carried by the event.
    EventDispatcher::Instance().PostEvent(EventID::Inventory::OnVipPointChanged);
}

int VipDI::GetVIPLevel() {
    return GetVIPLevelOfPoint(Load().vipPoint);
}

int VipDI::GetVIPLevelOfPoint(int vipPoint) {
    // With requirements 0, 100 and 300 for levels 0, 1 and 2, 250 points match the first two rows,
    // and the descending order picks level 1.
    const Kovalt::CellValue& level = ProgressGameData::Cell(
        "SELECT vip_level FROM vip WHERE vip_point_required <= ? ORDER BY vip_level DESC LIMIT 1",
        {vipPoint});
    // No row matches when the points lie below the lowest requirement, so the table needs a row
    // reachable with 0 points, the default of a new document.
    if (level.IsNull())
        throw Kovalt::AbsentValueError("vip has no level at or below " + std::to_string(vipPoint) +
                                       " points");
    return static_cast<int>(level.AsInt64());
}

// Points equal to a requirement already belong to that level. With requirements 0, 100 and 300,
// 100 points give level 1 with a range of 100 to 300.
VipInfo VipDI::GetVipInfo() {
    auto& db = DataSystem::GameData();
    VipInfo info;
    info.vipPoint = Load().vipPoint;
    auto current = db.GetFirstRow(
        "SELECT vip_level, vip_point_required FROM vip WHERE vip_point_required <= ? ORDER BY vip_level DESC "
        "LIMIT 1",
        {info.vipPoint});
    if (!current)
        throw std::runtime_error("vip has no level at or below " + std::to_string(info.vipPoint) + " points");
    info.vipLevel = static_cast<int>((*current)[0].AsInt64());
    info.vipPointMin = static_cast<int>((*current)[1].AsInt64());
    // Sorted by level, so the first row is the nearest requirement only while requirements rise
    // with the level.
    Kovalt::CellValue next = db.GetObject(
        "SELECT vip_point_required FROM vip WHERE vip_point_required > ? ORDER BY vip_level LIMIT 1",
        {info.vipPoint});
    // At the top level both ends are equal, so code that divides by their difference has to handle
    // zero.
    info.vipPointMax = next.IsNull() ? info.vipPointMin : static_cast<int>(next.AsInt64());
    return info;
}

std::vector<StringIntPair> VipDI::GetListGift(int vipLevel) {
    auto json = LevelText("material_gift_json", vipLevel);
    if (!json) return {};
    return StringIntPairExtension::FromJsonToList(*json, "id", "so_luong");
}

std::optional<std::string> VipDI::GetKeyNameVip(int vipLevel) {
    return LevelText("key_name", vipLevel);
}

std::optional<std::string> VipDI::GetNameVip(int vipLevel) {
    // The table gives a language key and the language gives the text; if either is absent, there
    // is no name.
    auto key = GetKeyNameVip(vipLevel);
    return key ? Kovalt::Language::LanguageManager::GetText(Kovalt::Language::LanguageGroup::Name, *key)
               : std::nullopt;
}

std::optional<std::string> VipDI::GetKeyNoiDungVip(int vipLevel) {
    return LevelText("key_noi_dung", vipLevel);
}

std::optional<std::string> VipDI::GetVipIcon(int vipLevel) {
    auto link = LevelText("link_icon", vipLevel);
    return link ? std::optional<std::string>(ProgressStore::FormatPath(kIconPath, *link)) : std::nullopt;
}

ReceiveStatus VipDI::GetReceiveStatus(int vipLevel) {
    return GetReceiveStatus(Load(), vipLevel);
}

ReceiveStatus VipDI::GetReceiveStatus(const VipDM& dataModel, int vipLevel) {
    const auto& received = dataModel.listVipLevelReceivedGift;
    // Tested before the points, so a claimed level stays Received whatever the points are, and the
    // level query is skipped for it.
    if (std::find(received.begin(), received.end(), vipLevel) != received.end())
        return ReceiveStatus::Received;
    if (GetVIPLevelOfPoint(dataModel.vipPoint) < vipLevel) return ReceiveStatus::CannotReceive;
    return ReceiveStatus::CanReceive;
}

bool VipDI::IsHasGiftCanReceive() {
    // One loaded document serves every check in the loop.
    VipDM data = Load();
    for (int level = 1; level <= GetVipLevelMax(); ++level)
        if (GetReceiveStatus(data, level) == ReceiveStatus::CanReceive) return true;
    return false;
}

float VipDI::GetVipBonusValue(const std::string& bonusID) {
    return GetVipBonusValue(bonusID, GetVIPLevel());
}

float VipDI::GetVipBonusValue(const std::string& bonusID, int vipLevel) {
    // In SQL a sum over no rows is NULL; COALESCE makes it 0.0, so AsFloat gets a number. The
    // level column is `level` here but `vip_level` in `vip`.
    return ProgressGameData::Cell(
               "SELECT COALESCE(sum(value), 0.0) FROM vip_bonus WHERE level <= ? AND bonus_id = ?",
               {vipLevel, bonusID})
        .AsFloat();
}
