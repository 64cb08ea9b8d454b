// Daily missions: progress since the day's start, taking a mission's points, the day and week
// milestones, the day and week resets, and the red dot.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/events/EventDispatcher.h"
#include "foundation/events/EventID.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "progress/inventory/InventoryDI.h"
#include "progress/inventory/MoneyDI.h"
#include "progress/missions/DailyMissionDI.h"
#include "progress/missions/DailyMission_DotNotify.h"
#include "progress/useraction/UserActionHistoryDI.h"
#include "tests/progress/ProgressTest.h"

using DataSystem::ReceiveStatus;
using platform::DateTime;
using thornvale::test::ProgressTest;

namespace {

// Exercises the daily mission calls of DailyMissionDI against saved data, live action counters and
// the packed mission table. Progress is the live counters of UserActionHistoryDI less the snapshot
// that ResetNewDay stores, so the tests either run that reset or write a snapshot by hand before
// they raise counters. Points taken from missions add to a day and a week total, and those totals
// open the milestones. The helpers load, change and save the whole record, so fields they don't
// touch carry over from one step to the next.
class DailyMission : public ProgressTest {
protected:
    // The day started with these counters in the snapshot.
    static void DayStartedWith(const std::vector<UserAction>& snapshot) {
        // Just the snapshot is replaced. The live counters, points and lists of taken missions
        // stay as they were, so a test can start a new count without a full day reset.
        DailyMissionDM data = DailyMissionDI::Load();
        data.actionHistory_CaptureNewDay.actionHistory = snapshot;
        DailyMissionDI::Save(data);
    }
    struct Row {
        float tienDo;
        ReceiveStatus status;
    };
    static std::map<std::string, Row> Listing() {
        std::map<std::string, Row> rows;
        // Rows are keyed by id so that tests don't depend on the table's order. Reading an id that
        // is not in the map through operator[] creates an entry with progress 0, so a misspelled
        // id looks like a mission without progress.
        for (const auto& row : DailyMissionDI::GetDataDailyMission())
            rows[row["id"].AsText()] = {row["tien_do"].AsFloat(),
                                        static_cast<ReceiveStatus>(row["status"].AsInt64())};
        return rows;
    }
    static void SetPoints(int day, int week) {
        // Writes the totals directly, with no mission behind them. The lists of claimed milestones
        // are kept, so a milestone claimed earlier stays claimed after the points change.
        DailyMissionDM data = DailyMissionDI::Load();
        data.diemNgay = day;
        data.diemTuan = week;
        DailyMissionDI::Save(data);
    }
};

TEST_F(DailyMission, RightAfterTheDayStartsEveryMissionIsAtZero) {
    // Both counters are raised before the reset, so the snapshot takes in 120 and 5000 and the
    // difference is 0. Raised after the reset, they would count as today's progress.
    UserActionHistoryDI::PlusValue("giet/monster", 120);
    UserActionHistoryDI::PlusValue("online", 5000);
    DailyMissionDI::ResetNewDay();
    auto table = DailyMissionDI::GetDataDailyMission();
    ASSERT_EQ(table.RowCount(), 9u);
    EXPECT_EQ(table[0]["id"].AsText(), "dm_0");
    EXPECT_EQ(table[0]["key_mo_ta"].AsText(), "dm_0");
    EXPECT_EQ(table[0]["point"].AsInt64(), 10);
    EXPECT_EQ(table.Columns().back(), "status");
    for (const auto& [id, row] : Listing()) {
        EXPECT_EQ(row.tienDo, 0) << id;
        EXPECT_EQ(row.status, ReceiveStatus::CannotReceive) << id;
    }
    EXPECT_FALSE(DailyMissionDI::IsHasGiftToReceive());
}

TEST_F(DailyMission, ProgressIsTheWholeLiveSumLessTheWholeSnapshot) {
    // dm_1 names "giet/monster" and "giet/boss" (request 50); dm_5 "su dung/vang" (request 5000).
    DayStartedWith({{"giet/monster", 30.9}, {"giet/boss", 1}, {"su dung/vang", 10.7}});
    UserActionHistoryDI::PlusValue("giet/monster", 30.9 + 49.2);
    UserActionHistoryDI::PlusValue("giet/boss", 1);
    UserActionHistoryDI::PlusValue("su dung/vang", 5010.2);
    auto rows = Listing();
    // The live sum 80.1 + 1 = 81.1 is cut to 81 and the snapshot sum 30.9 + 1 = 31.9 to 31, which
    // gives 50 and meets the request. Cutting the difference of 49.2 instead would give 49 and
    // leave the mission undone.
    EXPECT_EQ(rows["dm_1"].tienDo, 81 - 31);
    EXPECT_EQ(rows["dm_1"].status, ReceiveStatus::CanReceive);
    EXPECT_EQ(rows["dm_5"].tienDo, 5000);  // 5010 - 10, though 5010.2 - 10.7 is below 5000
    EXPECT_EQ(rows["dm_5"].status, ReceiveStatus::CanReceive);
    EXPECT_TRUE(DailyMissionDI::IsHasGiftToReceive());
}

TEST_F(DailyMission, TheOnlineMissionCountsWholeMinutes) {
    struct {
        double seconds;
        int minutes;
    } cases[] = {{59, 0}, {60, 1}, {3599, 59}, {1800, 30}};
    // The base is not a whole number of minutes on purpose: 1000 s holds 16 and 1059 s holds 17,
    // so cutting each side to minutes first would give 1 where the 59 second case expects 0. The
    // seconds are subtracted before the division.
    UserActionHistoryDI::PlusValue("online", 1000);
    for (const auto& c : cases) {
        // The snapshot is moved up to the current counter in each round, because the counter
        // itself keeps the seconds of the earlier cases.
        DayStartedWith({{"online", UserActionHistoryDI::GetValue("online")}});
        UserActionHistoryDI::PlusValue("online", c.seconds);
        auto row = Listing()["dm_6"];
        EXPECT_EQ(row.tienDo, c.minutes) << c.seconds;
        EXPECT_EQ(row.status, c.minutes >= 30 ? ReceiveStatus::CanReceive : ReceiveStatus::CannotReceive)
            << c.seconds;
    }
}

TEST_F(DailyMission, AMissionsPointsAreTakenOnceADayWhenItIsDone) {
    DailyMissionDI::ResetNewDay();
    UserActionHistoryDI::PlusValue("diem danh hang ngay", 1);       // dm_8: request 1, 5 points
    // Each refusal has a single cause: dm_8 is done but the points passed differ from its 5, while
    // dm_0 is asked with its right 10 points but has no progress.
    EXPECT_FALSE(DailyMissionDI::NhanDiemNhiemVuNgay("dm_8", 50));  // not its points
    EXPECT_FALSE(DailyMissionDI::NhanDiemNhiemVuNgay("dm_0", 10));  // not done
    EXPECT_FALSE(DailyMissionDI::NhanDiemNhiemVuNgay("dm_99", 5));  // no such mission
    EXPECT_EQ(DailyMissionDI::GetDiemNgay(), 0);

    EXPECT_TRUE(DailyMissionDI::NhanDiemNhiemVuNgay("dm_8", 5));
    EXPECT_EQ(DailyMissionDI::GetDiemNgay(), 5);
    // One claim is credited to the day total and the week total alike, and it also raises the
    // counter of completed daily missions.
    EXPECT_EQ(DailyMissionDI::GetDiemTuan(), 5);
    EXPECT_EQ(UserActionHistoryDI::GetValue("hoan thanh/nhiem vu hang ngay"), 1);
    // More progress after the claim must not open the mission again: being taken outranks being
    // done. The refused second claim leaves the points and the completion counter as they were.
    UserActionHistoryDI::PlusValue("diem danh hang ngay", 5);
    EXPECT_EQ(Listing()["dm_8"].status, ReceiveStatus::Received);
    EXPECT_FALSE(DailyMissionDI::NhanDiemNhiemVuNgay("dm_8", 5));
    EXPECT_EQ(DailyMissionDI::GetDiemNgay(), 5);
    EXPECT_EQ(UserActionHistoryDI::GetValue("hoan thanh/nhiem vu hang ngay"), 1);
}

TEST_F(DailyMission, AMilestoneOpensAtItsPointsAndIsClaimedOnce) {
    StartAsVuro();
    // Day milestone 10 and week milestone 100 are reached exactly, which shows that the bound is
    // inclusive, while 20 and 200 stay out of reach.
    SetPoints(10, 100);
    EXPECT_EQ(DailyMissionDI::GetMocQuaNgayStatus(10), ReceiveStatus::CanReceive);
    EXPECT_EQ(DailyMissionDI::GetMocQuaNgayStatus(20), ReceiveStatus::CannotReceive);
    EXPECT_EQ(DailyMissionDI::GetQuaNgay(10), StringIntPair("coin", 2000));
    EXPECT_EQ(DailyMissionDI::GetQuaTuan(100), (std::vector<StringIntPair>{{"coin", 10000}, {"ve quay", 2}}));

    EXPECT_TRUE(DailyMissionDI::NhanQuaNgay(10));
    EXPECT_FALSE(DailyMissionDI::NhanQuaNgay(10));
    EXPECT_FALSE(DailyMissionDI::NhanQuaNgay(20));
    EXPECT_EQ(DailyMissionDI::GetMocQuaNgayStatus(10), ReceiveStatus::Received);
    EXPECT_TRUE(DailyMissionDI::NhanQuaTuan(100));
    EXPECT_FALSE(DailyMissionDI::NhanQuaTuan(100));
    EXPECT_FALSE(DailyMissionDI::NhanQuaTuan(200));
    // 2000 from the day gift and 10000 from the week gift. The repeated and the unreached claims
    // in between added nothing.
    EXPECT_EQ(MoneyDI::Coin(), 12000);
    EXPECT_EQ(InventoryDI::GetNguyenLieuAmount("ve quay"), 2);
    EXPECT_EQ(DailyMissionDI::GetMocQuaTuanStatus(100), ReceiveStatus::Received);

    // A milestone without a gift row fails before anything is recorded.
    SetPoints(500, 500);
    EXPECT_THROW(DailyMissionDI::NhanQuaNgay(40), std::runtime_error);
    EXPECT_THROW(DailyMissionDI::NhanQuaTuan(300), std::runtime_error);
    EXPECT_EQ(DailyMissionDI::Load().mocDiemDaNhanQua_Ngay, (std::vector<int>{10}));
    EXPECT_EQ(DailyMissionDI::Load().mocDiemDaNhanQua_Tuan, (std::vector<int>{100}));
}

TEST_F(DailyMission, TheDayResetKeepsTheWeekOfTheSameCalendarWeek) {
    // The week runs from Monday to Sunday: 10-03-2025 is a Monday and 16-03-2025 the Sunday of the
    // same week. A date in another week starts a new one whether it lies ahead or behind, and so
    // does a stamp that can't be read.
    struct Case {
        const char* name;
        const char* lastWeekDay;
        DateTime today;
        bool weekStarts;
    } cases[] = {
        {"FridayToSaturday", "14-03-2025", DateTime::FromParts(2025, 3, 15), false},
        {"MondayToSunday", "10-03-2025", DateTime::FromParts(2025, 3, 16), false},
        {"SundayToMonday", "16-03-2025", DateTime::FromParts(2025, 3, 17), true},
        {"SaturdayToWednesdayWithoutAMonday", "15-03-2025", DateTime::FromParts(2025, 3, 19), true},
        {"TwoWeeksLater", "14-03-2025", DateTime::FromParts(2025, 3, 28), true},
        {"ClockSetBackAWeek", "14-03-2025", DateTime::FromParts(2025, 3, 7), true},
        {"StampThatDoesNotParse", "someday", DateTime::FromParts(2025, 3, 15), true},
    };
    for (const Case& c : cases) {
        // Nine hours into the day, so the comparison has to work on dates although the clock
        // carries a time and the stamp does not.
        SetNow(c.today.AddHours(9));
        // Each case starts from a new record with every checked field filled, so a reset that
        // skips a field shows up and nothing leaks from the case before.
        DailyMissionDM data;
        data.diemNgay = 30;
        data.mocDiemDaNhanQua_Ngay = {10, 20};
        data.nhiemVuDaNhanDiem = {"dm_0"};
        data.diemTuan = 150;
        data.mocDiemDaNhanQua_Tuan = {100};
        data.weekOfRecord = c.lastWeekDay;
        DailyMissionDI::Save(data);

        DailyMissionDI::ResetNewDay();
        DailyMissionDM after = DailyMissionDI::Load();
        EXPECT_EQ(after.diemNgay, 0) << c.name;
        EXPECT_TRUE(after.mocDiemDaNhanQua_Ngay.empty()) << c.name;
        EXPECT_TRUE(after.nhiemVuDaNhanDiem.empty()) << c.name;
        EXPECT_EQ(after.diemTuan, c.weekStarts ? 0 : 150) << c.name;
        // The status tells a full week reset from a half one. With points and claims both cleared
        // it is CannotReceive; had the claims gone but the 150 points stayed, it would be
        // CanReceive.
        EXPECT_EQ(DailyMissionDI::GetMocQuaTuanStatus(100),
                  c.weekStarts ? ReceiveStatus::CannotReceive : ReceiveStatus::Received)
            << c.name;
    }
}

TEST_F(DailyMission, TheSnapshotHoldsEachNamedCounterOnce) {
    // A second mission on "giet/monster": the snapshot still holds it once, and both start at 0.
    PackGameData(
        "INSERT INTO daily_mission (id, \"index\", actionID_json, request, point, key_mo_ta) VALUES "
        "('dm_9', 9, '[\"giet/monster\"]', 10, 5, 'dm_9');");
    // Raised before the reset, so the 40 belongs to the snapshot and both missions that name the
    // counter start from it.
    UserActionHistoryDI::PlusValue("giet/monster", 40);
    DailyMissionDI::ResetNewDay();
    const auto& snapshot = DailyMissionDI::Load().actionHistory_CaptureNewDay.actionHistory;
    EXPECT_EQ(std::count_if(snapshot.begin(), snapshot.end(),
                            [](const UserAction& a) { return a.id == "giet/monster"; }),
              1);
    EXPECT_EQ(DailyMissionDI::Load().actionHistory_CaptureNewDay.GetValue("giet/monster"), 40);
    auto rows = Listing();
    EXPECT_EQ(rows["dm_1"].tienDo, 0);
    EXPECT_EQ(rows["dm_9"].tienDo, 0);
    std::vector<std::string> named = DailyMissionDI::GetActionHistoryNeedCapture();
    // The list of names to capture has one entry per mission that uses the counter, here two.
    // Duplicates are dropped when the snapshot is built, not in this list.
    EXPECT_EQ(std::count(named.begin(), named.end(), "giet/monster"), 2);
}

TEST_F(DailyMission, AMalformedActionListFailsTheListing) {
    // The text is valid JSON but an object instead of a list. One such row makes the whole listing
    // throw; it is not skipped.
    PackGameData("UPDATE daily_mission SET actionID_json = '{\"a\": 1}' WHERE id = 'dm_3';");
    EXPECT_THROW(DailyMissionDI::GetDataDailyMission(), std::runtime_error);
}

TEST_F(DailyMission, TheRedDotFollowsTheCountersAndIgnoresWeekMilestones) {
    StartAsVuro();
    DailyMissionDI::ResetNewDay();
    auto* button = GetWorld().CreateGameObject("Missions");
    auto* dot = GetWorld().CreateGameObject("Dot", button);
    // The dot is assigned before the first frame runs, so the component has it when it begins its
    // work.
    button->AddComponent<DailyMission_DotNotify>()->m_dot = dot;
    SetPoints(0, 100);  // a week milestone alone
    GetWorld().RunFrames(1);
    EXPECT_FALSE(dot->ActiveSelf());

    UserActionHistoryDI::PlusValue("diem danh hang ngay", 1);
    // No frame runs between the counter change and this check: the dot is refreshed inside the
    // change event.
    EXPECT_TRUE(dot->ActiveSelf());
    // Taking dm_8 brings the day total to 5, below milestone 10, so nothing is left to take and
    // the dot goes out.
    ASSERT_TRUE(DailyMissionDI::NhanDiemNhiemVuNgay("dm_8", 5));
    EXPECT_FALSE(dot->ActiveSelf());  // refreshed by the counter the points add
    // The monster added next completes no mission, as dm_1 needs 50. It serves to raise the change
    // event, on which the dot sees the new points.
    SetPoints(10, 100);
    UserActionHistoryDI::PlusValue("giet/monster", 1);
    EXPECT_TRUE(dot->ActiveSelf());  // the day milestone 10

    // The dispatcher is a singleton that outlives the button. The component has to remove its
    // listener when destroyed, or the next counter change would call into an object that is gone.
    GetWorld().Destroy(*button);
    GetWorld().RunFrames(1);
    EXPECT_EQ(EventDispatcher::Instance().ListenerCount(EventID::UserData::OnUserActionHistoryChanged), 0);
}

}  // namespace
