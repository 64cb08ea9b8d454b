/*
 * Works out mission progress and status, and turns finished missions into points and points into
 * gifts. Progress is the live action counters minus the snapshot in the missions document, so
 * ResetNewDay restarts the missions without touching the counters themselves. Claiming a mission
 * adds its points to both the day and the week; each total then opens its own milestones, whose
 * claims run through ClaimMilestone. Status is derived on demand from the points and the lists of
 * claims, so clearing those lists together with the points is what makes gifts available again.
 */
#include "progress/missions/DailyMissionDI.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "foundation/utility/StringFormat.h"
#include "foundation/utility/StringIntPairExtension.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "progress/common/ProgressStore.h"
#include "progress/common/WholeNumber.h"
#include "progress/inventory/InventoryDI.h"
#include "progress/useraction/UserActionHistoryDI.h"
#include "progress/useraction/UserActionLibrary.h"
#include "storage/datasystem/GameData.h"

using DataSystem::ReceiveStatus;
using DataSystem::Globalization::StringFormat;
using Kovalt::CellValue;
using Kovalt::QueryRow;
using Kovalt::QueryTable;

namespace {

template <class T>
bool Contains(const std::vector<T>& list, const T& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

std::vector<std::string> ActionIDs(const QueryRow& row) {
    return ProgressJson::ParseStringArray(row["actionID_json"].AsText(),
                                          "daily_mission '" + row["id"].AsText() + "' actionID_json");
}

// Whole counters gained since the day's start.
int Gained(const std::vector<std::string>& ids, const UserActionHistoryDM& live, const DailyMissionDM& data) {
    // Truncating each sum before subtracting can differ from truncating the difference: 10.2 live
    // against 7.9 at the day's start gives 10 - 7 = 3, not 2. The left side is widened so that the
    // subtraction runs in 64 bits and cannot overflow an int.
    int64_t gained = static_cast<int64_t>(WholeNumber::Truncate(live.GetSumValue(ids))) -
                     WholeNumber::Truncate(data.actionHistory_CaptureNewDay.GetSumValue(ids));
    return WholeNumber::Truncate(static_cast<double>(gained));
}

// The minutes are cut after the subtraction: 130 seconds live against 50 in the snapshot gives 80
// / 60 = 1, while dividing each side first would give 2.
int TienDo(const QueryRow& row, const UserActionHistoryDM& live, const DailyMissionDM& data) {
    const std::string& id = row["id"].AsText();
    int gained = Gained(ActionIDs(row), live, data);
    if (id == "dm_6") return gained / 60;
    return gained;
}

// The claim is tested first because a claimed mission still meets its request; in the other order
// it would read as CanReceive again.
ReceiveStatus MissionStatus(const QueryRow& row, int tienDo, const DailyMissionDM& data) {
    if (Contains(data.nhiemVuDaNhanDiem, row["id"].AsText())) return ReceiveStatus::Received;
    if (tienDo < row["request"].AsInt64()) return ReceiveStatus::CannotReceive;
    return ReceiveStatus::CanReceive;
}

// Shared by the day and week ladders. With 20 points and 10 already claimed, 10 is Received, 20 is
// CanReceive and 30 is CannotReceive. Claiming spends no points, so the total keeps counting
// towards the higher milestones.
ReceiveStatus MilestoneStatus(const std::vector<int>& claimed, int points, int moc) {
    if (Contains(claimed, moc)) return ReceiveStatus::Received;
    if (points < moc) return ReceiveStatus::CannotReceive;
    return ReceiveStatus::CanReceive;
}

// The Monday that starts the calendar week of the date; none for a stamp that does not parse.
std::optional<platform::DateTime> WeekStart(std::string_view dayStamp) {
    auto day = StringFormat::TryStringToDateTime(dayStamp, StringFormat::DateTimeFormat::OnlyDate);
    if (!day) return std::nullopt;
    // Turns a week numbered from Sunday = 0 into days since Monday: Monday 1 gives 7 % 7 = 0,
    // Sunday 0 gives 6.
    int sinceMonday = (static_cast<int>(day->DayOfWeekValue()) + 6) % 7;
    return day->Date().AddDays(-sinceMonday);
}

// Changes just the copy passed in, so the caller must save it. The stamp may be any day of the
// week, since WeekStart brings it back to its Monday before comparing.
void ResetWeek_NoSave(DailyMissionDM& data, const std::string& today) {
    data.diemTuan = 0;
    data.mocDiemDaNhanQua_Tuan.clear();
    data.weekOfRecord = today;
}

// A milestone whose gifts were read: refused unless CanReceive; the claim is saved, then each gift granted.
bool ClaimMilestone(int mocQua, const std::vector<StringIntPair>& gifts,
                    std::vector<int> DailyMissionDM::*claimed,
                    ReceiveStatus (*status)(const DailyMissionDM&, int)) {
    // `claimed` and `status` must belong to the same ladder, day or week: the first is the list
    // written, the second the rule that reads it.
    DailyMissionDM data = DailyMissionDI::Load();
    if (status(data, mocQua) != ReceiveStatus::CanReceive) return false;
    (data.*claimed).push_back(mocQua);
    // Once this is stored, a second call for the same milestone gets Received, so gifts are not
    // granted twice even if granting stops partway.
    DailyMissionDI::Save(data);
    for (const StringIntPair& gift : gifts)
        InventoryDI::PlusNguyenLieu(gift.key, static_cast<float>(gift.value));
    return true;
}

std::string Today() {
    return StringFormat::DateTimeToString(platform::World::Current().GetClock().Now(),
                                          StringFormat::DateTimeFormat::OnlyDate);
}

}  // namespace

DailyMissionDM DailyMissionDI::Load() {
    return ProgressStore::Load<DailyMissionDM>(kPath);
}

void DailyMissionDI::Save(const DailyMissionDM& dataModel) {
    ProgressStore::Save(kPath, dataModel);
}

QueryTable DailyMissionDI::GetDataDailyMission() {
    QueryTable source = DataSystem::GameData().GetData("SELECT * FROM daily_mission ORDER BY `index`");
    Kovalt::ColumnNames columns = source.Columns();
    columns.push_back("tien_do");
    columns.push_back("status");
    QueryTable out(columns);
    // Both documents are loaded once, ahead of the loop, so all rows are judged against the same
    // counters and claims.
    DailyMissionDM data = Load();
    UserActionHistoryDM live = UserActionHistoryDI::Load();
    for (const QueryRow& row : source) {
        int tienDo = TienDo(row, live, data);
        std::vector<CellValue> cells = row.Cells();
        cells.emplace_back(static_cast<float>(tienDo));
        cells.emplace_back(static_cast<int64_t>(MissionStatus(row, tienDo, data)));
        out.AddRow(std::move(cells));
    }
    return out;
}

int DailyMissionDI::GetDiemNgay() {
    return Load().diemNgay;
}

int DailyMissionDI::GetDiemTuan() {
    return Load().diemTuan;
}

bool DailyMissionDI::NhanDiemNhiemVuNgay(const std::string& missionID, int point) {
    auto row = DataSystem::GameData().GetFirstRow("SELECT * FROM daily_mission WHERE id = ?", {missionID});
    if (!row) {
        platform::Log::Info("<color=red>Không có nhiệm vụ: " + missionID + "</color>");
        return false;
    }
    DailyMissionDM data = Load();
    if (MissionStatus(*row, TienDo(*row, UserActionHistoryDI::Load(), data), data) !=
        ReceiveStatus::CanReceive)
        return false;
    // The points come from the caller and are only compared with the table, so a screen showing an
    // outdated value is refused instead of paying it.
    if (point != (*row)["point"].AsInt64()) {
        platform::Log::Info("<color=red>Điểm không đúng với nhiệm vụ " + missionID + ": " +
                            std::to_string(point) + "</color>");
        return false;
    }
    data.nhiemVuDaNhanDiem.push_back(missionID);
    data.diemNgay += point;
    data.diemTuan += point;
    Save(data);
    // Counted after the save, so whatever reads the missions document from here on already finds
    // this mission claimed.
    UserActionHistoryDI::PlusValue(UserActionLibrary::hoanThanhNhiemVuHangNgay, 1);
    return true;
}

ReceiveStatus DailyMissionDI::GetMocQuaNgayStatus(int mocQua) {
    return GetMocQuaNgayStatus(Load(), mocQua);
}

ReceiveStatus DailyMissionDI::GetMocQuaNgayStatus(const DailyMissionDM& dataModel, int mocQua) {
    return MilestoneStatus(dataModel.mocDiemDaNhanQua_Ngay, dataModel.diemNgay, mocQua);
}

ReceiveStatus DailyMissionDI::GetMocQuaTuanStatus(int mocQua) {
    return GetMocQuaTuanStatus(Load(), mocQua);
}

ReceiveStatus DailyMissionDI::GetMocQuaTuanStatus(const DailyMissionDM& dataModel, int mocQua) {
    return MilestoneStatus(dataModel.mocDiemDaNhanQua_Tuan, dataModel.diemTuan, mocQua);
}

StringIntPair DailyMissionDI::GetQuaNgay(int mocQua) {
    auto json = DataSystem::GameData().GetObject<std::string>(
        "Select nguyen_lieu FROM daily_mission_qua_ngay WHERE moc = ?", {mocQua});
    if (!json) throw std::runtime_error("daily_mission_qua_ngay has no gift at " + std::to_string(mocQua));
    return StringIntPairExtension::FromJson(*json, "id", "amount");
}

std::vector<StringIntPair> DailyMissionDI::GetQuaTuan(int mocQua) {
    auto json = DataSystem::GameData().GetObject<std::string>(
        "Select nguyen_lieu FROM daily_mission_qua_tuan WHERE moc = ?", {mocQua});
    if (!json) throw std::runtime_error("daily_mission_qua_tuan has no gift at " + std::to_string(mocQua));
    return StringIntPairExtension::FromJsonToList(*json, "id", "amount");
}

// The gift is read while the arguments are built, before any status check: a milestone without a
// row throws even when it could not be claimed, and nothing has been saved by then. The parameter
// type of ClaimMilestone picks the status overload that takes a document.
bool DailyMissionDI::NhanQuaNgay(int mocQua) {
    return ClaimMilestone(mocQua, {GetQuaNgay(mocQua)}, &DailyMissionDM::mocDiemDaNhanQua_Ngay,
                          GetMocQuaNgayStatus);
}

bool DailyMissionDI::NhanQuaTuan(int mocQua) {
    return ClaimMilestone(mocQua, GetQuaTuan(mocQua), &DailyMissionDM::mocDiemDaNhanQua_Tuan,
                          GetMocQuaTuanStatus);
}

void DailyMissionDI::ResetNewDay() {
    DailyMissionDM data = Load();
    data.diemNgay = 0;
    data.mocDiemDaNhanQua_Ngay.clear();
    data.nhiemVuDaNhanDiem.clear();
    // Captures the counters of all missions in the table, so live and snapshot sums start out
    // equal and progress starts at 0.
    data.actionHistory_CaptureNewDay = UserActionHistoryDI::Capture(GetActionHistoryNeedCapture());
    std::string today = Today();
    // A record stamped on Wednesday and a rollover on the Sunday after it share a Monday, so the
    // week goes on; one day later they differ and it restarts. A stamp that does not parse yields
    // no date, which is unequal to today's Monday, so it restarts the week too.
    if (WeekStart(data.weekOfRecord) != WeekStart(today)) ResetWeek_NoSave(data, today);
    Save(data);
}

// Leaves the day's points, claims and snapshot alone. Stamping today keeps a later ResetNewDay in
// the same week from clearing the week again.
void DailyMissionDI::ResetNewWeek() {
    DailyMissionDM data = Load();
    ResetWeek_NoSave(data, Today());
    Save(data);
}

bool DailyMissionDI::IsHasGiftToReceive() {
    for (const QueryRow& row : GetDataDailyMission())
        if (static_cast<ReceiveStatus>(row["status"].AsInt64()) == ReceiveStatus::CanReceive) return true;
    DailyMissionDM data = Load();
    for (int moc : m_listMocQuaNgay)
        if (GetMocQuaNgayStatus(data, moc) == ReceiveStatus::CanReceive) return true;
    return false;
}

// Duplicates are kept: an action named by two missions is listed twice.
std::vector<std::string> DailyMissionDI::GetActionHistoryNeedCapture() {
    std::vector<std::string> ids;
    for (const QueryRow& row : DataSystem::GameData().GetData("SELECT * FROM daily_mission"))
        for (std::string& id : ActionIDs(row)) ids.push_back(std::move(id));
    return ids;
}

// The list only decides whether to act; the rule itself sits in TienDo, which goes by the id in
// `row`. A new special mission therefore needs both, and `row` must be the row of `missionID`.
void DailyMissionDI::SetTienDo_Special(const std::string& missionID, const QueryRow& row, int& tienDo) {
    if (!Contains(m_listMissionSpecial, missionID)) return;
    tienDo = TienDo(row, UserActionHistoryDI::Load(), Load());
}
