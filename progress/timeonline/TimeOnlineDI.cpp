/*
 * Keeps the day's online record in one document and decides from it which gifts can be claimed.
 * Each change loads the document, edits it and saves it whole, with no state held in between.
 * Claims come from the document but minutes come from TimeOnlineManager, which adds its unsaved
 * seconds, so a mark can open before the next save. PlusTimeOnline does not look at the recorded
 * day; the manager resets the record before it adds seconds of a new day.
 */
#include "progress/timeonline/TimeOnlineDI.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "foundation/utility/StringFormat.h"
#include "foundation/utility/StringIntPairExtension.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "progress/common/ProgressStore.h"
#include "progress/inventory/InventoryDI.h"
#include "progress/timeonline/TimeOnlineManager.h"
#include "storage/datasystem/GameData.h"

using DataSystem::ReceiveStatus;
using DataSystem::Globalization::StringFormat;

TimeOnlineDM TimeOnlineDI::Load() {
    return ProgressStore::Load<TimeOnlineDM>(kPath);
}

void TimeOnlineDI::Save(const TimeOnlineDM& dataModel) {
    ProgressStore::Save(kPath, dataModel);
}

int TimeOnlineDI::GetSecondsOnline() {
    return Load().timeOnlineInDay;
}

void TimeOnlineDI::PlusTimeOnline(int seconds) {
    if (seconds < 0) {
        platform::Log::Info("<color=red>Không thể cộng thời gian online âm: " + std::to_string(seconds) +
                            "</color>");
        return;
    }
    TimeOnlineDM data = Load();
    // Added in 64 bits and capped, so a total past 2147483647 stays at that value instead of
    // overflowing.
    data.timeOnlineInDay = static_cast<int>(std::min<int64_t>(
        static_cast<int64_t>(data.timeOnlineInDay) + seconds, std::numeric_limits<int>::max()));
    Save(data);
}

void TimeOnlineDI::ResetTimeOnline() {
    TimeOnlineDM data = Load();
    data.timeOnlineInDay = 0;
    data.mocQuaDaNhan.clear();
    // Must keep the format that GetDayOfRecord parses; otherwise the stamp reads as the earliest
    // date and the manager starts a new day at its next start-up.
    data.dayOfRecord = StringFormat::DateTimeToString(platform::World::Current().GetClock().Now(),
                                                      StringFormat::DateTimeFormat::OnlyDate);
    Save(data);
}

platform::DateTime TimeOnlineDI::GetDayOfRecord() {
    std::string stamp = Load().dayOfRecord;
    auto day = StringFormat::TryStringToDateTime(stamp, StringFormat::DateTimeFormat::OnlyDate);
    if (day) return *day;
    platform::Log::Warning("<color=red>dayOfRecord không hợp lệ: \"" + stamp + "\"</color>");
    return {};
}

std::vector<int> TimeOnlineDI::GetListMocTimeHasGift() {
    std::vector<int> marks;
    for (const auto& row : DataSystem::GameData().GetData("SELECT minutes FROM qua_online ORDER by minutes"))
        marks.push_back(static_cast<int>(row[0].AsInt64()));
    return marks;
}

std::vector<StringIntPair> TimeOnlineDI::GetListGiftOfMocTime(int minutes) {
    auto json = DataSystem::GameData().GetObject<std::string>(
        "SELECT gift_nguyen_lieu FROM qua_online WHERE minutes = ?", {minutes});
    if (!json) throw std::runtime_error("qua_online has no gift at " + std::to_string(minutes) + " minutes");
    return StringIntPairExtension::FromJsonToList(*json, "id", "so_luong");
}

ReceiveStatus TimeOnlineDI::GetReceiveStatus(int minutes) {
    return GetReceiveStatus(Load(), TimeOnlineManager::GetMinutesOnline(), minutes);
}

ReceiveStatus TimeOnlineDI::GetReceiveStatus(const TimeOnlineDM& dataModel, int minutesOnline, int minutes) {
    // Time is checked before claims. At 30 minutes online with mark 10 claimed, mark 10 gives
    // Received, mark 30 CanReceive and mark 60 CannotReceive.
    if (minutesOnline < minutes) return ReceiveStatus::CannotReceive;
    const auto& claimed = dataModel.mocQuaDaNhan;
    if (std::find(claimed.begin(), claimed.end(), minutes) != claimed.end()) return ReceiveStatus::Received;
    return ReceiveStatus::CanReceive;
}

bool TimeOnlineDI::IsHasGiftCanReceive() {
    // Document and minutes are read once, so all marks are judged against the same moment.
    TimeOnlineDM data = Load();
    int minutesOnline = TimeOnlineManager::GetMinutesOnline();
    for (int mark : GetListMocTimeHasGift())
        if (GetReceiveStatus(data, minutesOnline, mark) == ReceiveStatus::CanReceive) return true;
    return false;
}

bool TimeOnlineDI::NhanQuaOnline(int minutes) {
    TimeOnlineDM data = Load();
    if (GetReceiveStatus(data, TimeOnlineManager::GetMinutesOnline(), minutes) != ReceiveStatus::CanReceive)
        return false;
    // Read before the claim is recorded: a mark without a row throws here and stays unclaimed.
    std::vector<StringIntPair> gifts = GetListGiftOfMocTime(minutes);
    data.mocQuaDaNhan.push_back(minutes);
    // With the claim stored first, a failure while granting cannot lead to the same gifts being
    // paid twice.
    Save(data);
    InventoryDI::PlusNguyenLieu(gifts);
    return true;
}
