#pragma once
// Daily missions (table `daily_mission`): a mission's progress is what its action counters gained
// since the day's start (the live counters minus the snapshot taken then, each sum truncated first;
// "dm_6" counts whole minutes of its seconds). A mission that reached its request gives its points
// once a day, added to the day and to the week; day milestones (10, 20, 30) and week milestones
// (100, 200) give gifts once per day or per week. The daily rollover starts the day, and the week
// whenever the calendar week (Monday to Sunday) changed since the week's points began.

#include <string>
#include <vector>

#include "foundation/utility/StringIntPair.h"
#include "progress/missions/DailyMissionDM.h"
#include "storage/datasystem/ReceiveStatus.h"
#include "storage/db/QueryTable.h"

class DailyMissionDI {
public:
    DailyMissionDI() = delete;

    static constexpr const char* kPath = "Daily Mission";
    // The missions with a progress rule of their own.
    inline static const std::vector<std::string> m_listMissionSpecial = {"dm_6"};
    // The milestones the missions screen shows.
    inline static const std::vector<int> m_listMocQuaNgay = {10, 20, 30};
    inline static const std::vector<int> m_listMocQuaTuan = {100, 200};

    static DailyMissionDM Load();
    static void Save(const DailyMissionDM& dataModel);

    // Every column of `daily_mission` by `index`, plus "tien_do" (REAL holding today's whole progress)
    // and "status" (INTEGER, the ReceiveStatus). A malformed `actionID_json` or `request` fails.
    static Kovalt::QueryTable GetDataDailyMission();
    static int GetDiemNgay();
    static int GetDiemTuan();

    // Takes a mission's points (the row's `point`, which the caller passes): false, with nothing changed,
    // unless the mission is CanReceive and the points are its own. Counts "hoan thanh/nhiem vu hang ngay".
    static bool NhanDiemNhiemVuNgay(const std::string& missionID, int point);

    // Received once claimed; CannotReceive while the points are below the milestone; else CanReceive.
    static DataSystem::ReceiveStatus GetMocQuaNgayStatus(int mocQua);
    static DataSystem::ReceiveStatus GetMocQuaNgayStatus(const DailyMissionDM& dataModel, int mocQua);
    static DataSystem::ReceiveStatus GetMocQuaTuanStatus(int mocQua);
    static DataSystem::ReceiveStatus GetMocQuaTuanStatus(const DailyMissionDM& dataModel, int mocQua);

    // A milestone without a gift row fails (std::runtime_error).
    static StringIntPair GetQuaNgay(int mocQua);
    static std::vector<StringIntPair> GetQuaTuan(int mocQua);
    // False unless CanReceive; the claim is saved before the gifts are granted.
    static bool NhanQuaNgay(int mocQua);
    static bool NhanQuaTuan(int mocQua);

    // The day's start (from the daily rollover): no points or claims today, a new snapshot of the
    // counters, and the week's start too when today lies in another calendar week.
    static void ResetNewDay();
    static void ResetNewWeek();

    // A mission or a day milestone can be claimed (week milestones do not count).
    static bool IsHasGiftToReceive();
    // Every action id the missions name, in table and list order.
    static std::vector<std::string> GetActionHistoryNeedCapture();
    // The progress of a special mission ("dm_6": whole minutes); any other id leaves it unchanged.
    static void SetTienDo_Special(const std::string& missionID, const Kovalt::QueryRow& row, int& tienDo);
};
