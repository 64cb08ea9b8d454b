/*
 * Joins the achievement tables with the saved milestone indexes and pays out claims. Progress is
 * not stored: TienDo works it out from the action counters or, for special ids, by a rule of their
 * own. The listing and the claim share TienDo and GetDataOfMoc, so what is shown and what can be
 * claimed follow the same rules. Methods that change the document load and save a copy of their
 * own, so a copy held across such a call is stale and must not be saved.
 */
#include "progress/missions/AchievementDI.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Log.h"
#include "progress/adventure/AdventureLevelDI.h"
#include "progress/common/ProgressStore.h"
#include "progress/common/WholeNumber.h"
#include "progress/inventory/MoneyDI.h"
#include "progress/useraction/UserActionHistoryDI.h"
#include "progress/vip/VipDI.h"
#include "storage/datasystem/GameData.h"

using Kovalt::CellValue;
using Kovalt::QueryRow;
using Kovalt::QueryTable;

namespace {

// The pointer aims into the vector of `data`; adding an entry may move the elements, so look it up
// again after a FindOrAdd.
Achievement_E* Find(AchievementDM& data, const std::string& id) {
    auto it = std::find_if(data.listAchievement.begin(), data.listAchievement.end(),
                           [&](const Achievement_E& e) { return e.id == id; });
    return it == data.listAchievement.end() ? nullptr : &*it;
}

// `added` is raised but never lowered, so one flag, set to false by the caller, can gather many
// calls and lead to a single save.
Achievement_E& FindOrAdd(AchievementDM& data, const std::string& id, bool& added) {
    if (Achievement_E* entry = Find(data, id)) return *entry;
    added = true;
    return data.listAchievement.emplace_back(id);
}

std::vector<std::string> ActionIDs(const std::string& achieID, const std::string& json) {
    return ProgressJson::ParseStringArray(json, "achievement '" + achieID + "' actionID_json");
}

int TienDo(const std::string& achieID, const std::vector<std::string>& listActionID) {
    int tienDo = 0;
    const auto& special = AchievementDI::m_listAchieSpecial;
    if (std::find(special.begin(), special.end(), achieID) != special.end())
        AchievementDI::SetTienDo_Special(achieID, listActionID, tienDo);
    else
        tienDo = WholeNumber::Truncate(UserActionHistoryDI::GetSumValue(listActionID));
    return tienDo;
}

}  // namespace

AchievementDM AchievementDI::Load() {
    return ProgressStore::Load<AchievementDM>(kPath);
}

void AchievementDI::Save(const AchievementDM& dataModel) {
    ProgressStore::Save(kPath, dataModel);
}

QueryTable AchievementDI::GetAchievementData() {
    QueryTable source = DataSystem::GameData().GetData("SELECT * FROM achievement ORDER BY `index`");
    Kovalt::ColumnNames columns = source.Columns();
    for (const char* added : {"tien_do", "request", "diamond", "moc_hien_tai", "status"})
        columns.push_back(added);
    QueryTable out(columns);

    AchievementDM data = Load();
    bool added = false;
    for (const QueryRow& row : source) FindOrAdd(data, row["id"].AsText(), added);
    if (added) Save(data);

    for (const QueryRow& row : source) {
        const std::string& id = row["id"].AsText();
        // No null check is needed: the loop above gave every listed id an entry.
        int moc = Find(data, id)->mocHienTai;
        int request = 0, diamond = 0;
        std::vector<CellValue> cells = row.Cells();
        if (GetDataOfMoc(id, moc, request, diamond)) {
            cells.emplace_back(
                static_cast<int64_t>(TienDo(id, ActionIDs(id, row["actionID_json"].AsText()))));
            cells.emplace_back(static_cast<int64_t>(request));
            cells.emplace_back(static_cast<int64_t>(diamond));
            cells.emplace_back(static_cast<int64_t>(moc));
            cells.emplace_back(std::string(kStatusNonMax));
        } else {
            // Three NULLs fill tien_do, request and diamond, so both branches add five cells in
            // the order of the names appended to `columns`.
            cells.insert(cells.end(), 3, CellValue());
            cells.emplace_back(static_cast<int64_t>(moc));
            cells.emplace_back(std::string(kStatusMax));
        }
        out.AddRow(std::move(cells));
    }
    return out;
}

Achievement_E AchievementDI::GetAchievement(const std::string& id) {
    AchievementDM data = Load();
    bool added = false;
    Achievement_E entry = FindOrAdd(data, id, added);
    if (added) Save(data);
    return entry;
}

bool AchievementDI::GetDataOfMoc(const std::string& achieID, int moc, int& request, int& diamond) {
    auto row = DataSystem::GameData().GetFirstRow(
        "SELECT request, diamond FROM achievement_landmark WHERE achievement_id = ? AND `index` = ?",
        {achieID, moc});
    if (!row) return false;
    request = WholeNumber::Truncate(static_cast<double>((*row)[0].AsInt64()));
    diamond = WholeNumber::Truncate(static_cast<double>((*row)[1].AsInt64()));
    return true;
}

int AchievementDI::GetTienDo(const std::string& achieID) {
    auto json = DataSystem::GameData().GetObject<std::string>(
        "SELECT actionID_json FROM achievement WHERE id = ?", {achieID});
    if (!json) throw std::runtime_error("The achievement table has no '" + achieID + "'");
    return TienDo(achieID, ActionIDs(achieID, *json));
}

int AchievementDI::GetRubyOfAchievement(const std::string& achieID, int moc) {
    int request = 0, diamond = 0;
    if (!GetDataOfMoc(achieID, moc, request, diamond))
        throw std::runtime_error("The achievement '" + achieID + "' has no milestone " + std::to_string(moc));
    return diamond;
}

bool AchievementDI::NhanQuaMoc(const std::string& achieID, int moc) {
    AchievementDM data = Load();
    const Achievement_E* entry = Find(data, achieID);
    // A missing entry counts as index 0, so the first milestone can be claimed before the
    // achievement was ever stored; IncreaseMoc then adds it.
    int current = entry ? entry->mocHienTai : 0;
    if (moc != current) return false;
    int request = 0, diamond = 0;
    if (!GetDataOfMoc(achieID, moc, request, diamond)) {
        platform::Log::Info("<color=red>Thành tựu " + achieID + " không có mốc " + std::to_string(moc) +
                            "</color>");
        return false;
    }
    if (GetTienDo(achieID) < request) return false;
    // From here on `data` is out of date, as IncreaseMoc saves its own copy. With the index moved
    // from, say, 2 to 3, a repeated claim of 2 fails the comparison above; a refusal below reloads
    // the document and puts 2 back.
    IncreaseMoc(achieID);
    if (MoneyDI::PlusRuby(static_cast<float>(diamond)) == PurchaseResult::Success) return true;
    // The rubies were refused (a negative amount): the milestone stays open.
    AchievementDM undo = Load();
    if (Achievement_E* e = Find(undo, achieID)) {
        e->mocHienTai = current;
        Save(undo);
    }
    return false;
}

bool AchievementDI::IsHasGiftCanReceive() {
    // The status test must come first, because a "max" row holds NULL in the two columns compared
    // after it.
    for (const QueryRow& row : GetAchievementData())
        if (row["status"].AsText() == kStatusNonMax && row["tien_do"].AsInt64() >= row["request"].AsInt64())
            return true;
    return false;
}

// TienDo comes here just for ids in m_listAchieSpecial, so a new special id needs both a place in
// that list and a branch here; with the list alone it stays at the 0 TienDo starts from. For
// "achie_17" the truncated sum is divided as integers: 7300 seconds give 2.
void AchievementDI::SetTienDo_Special(const std::string& achieID,
                                      const std::vector<std::string>& listActionID, int& tienDo) {
    if (achieID == "achie_7")
        tienDo = AdventureLevelDI::GetTotalStarReached();
    else if (achieID == "achie_17")
        tienDo = WholeNumber::Truncate(UserActionHistoryDI::GetSumValue(listActionID)) / 3600;
    else if (achieID == "achie_18")
        tienDo = VipDI::GetVIPLevel();
    else if (achieID == "achie_13")
        tienDo = 0;
}

void AchievementDI::AddAchievement(const std::string& id) {
    AchievementDM data = Load();
    data.listAchievement.emplace_back(id);
    Save(data);
}

// Does not ask whether a next milestone exists: with rows 0 to 2, claiming 2 stores 3,
// GetDataOfMoc finds no row there and the achievement reads as "max".
void AchievementDI::IncreaseMoc(const std::string& achieID) {
    AchievementDM data = Load();
    bool added = false;
    FindOrAdd(data, achieID, added).mocHienTai += 1;
    Save(data);
}
