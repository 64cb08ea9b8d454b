// Today's time online, its minute-mark gifts, and the daily rollover of the time-online clock.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/events/EventDispatcher.h"
#include "foundation/events/EventID.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "progress/inventory/InventoryDI.h"
#include "progress/luckywheel/LuckyWheelDI.h"
#include "progress/missions/DailyMissionDI.h"
#include "progress/shop/ShopDI.h"
#include "progress/timeonline/TimeOnlineDI.h"
#include "progress/timeonline/TimeOnlineManager.h"
#include "progress/useraction/UserActionHistoryDI.h"
#include "tests/progress/ProgressTest.h"

using DataSystem::ReceiveStatus;
using platform::DateTime;
using thornvale::test::ProgressTest;

namespace {

// Checks how seconds in the game are counted, saved and matched against the minute marks, and how
// a change of date empties the daily documents. The tests store documents stamped with a chosen
// day, start a TimeOnlineManager and let the world run for simulated seconds. Today is 14-03-2025
// unless a test moves the clock, so the stamps are chosen around that date. Order matters: a start
// on another day resets inside StartManager itself, so documents must be stored and the listener
// registered before it. The two counters on the fixture collect what the listener saw.
class TimeOnline : public ProgressTest {
protected:
    // The time document of a day: saved seconds and claimed marks.
    static void StoreTime(const std::string& day, int seconds, std::vector<int> claimed = {}) {
        // The document is built whole, so leaving out the claimed marks stores an empty list
        // instead of keeping earlier ones.
        TimeOnlineDI::Save(TimeOnlineDM{seconds, day, std::move(claimed)});
    }
    // Yesterday's state in every document the rollover starts afresh.
    static void StoreYesterdaysDay() {
        // The values are deliberately not those of a fresh document, so a document that the
        // rollover skips shows up in EveryDailyDocumentIsNew.
        StoreTime("13-03-2025", 700, {5});
        DailyMissionDM missions;
        missions.diemNgay = 20;
        missions.mocDiemDaNhanQua_Ngay = {10};
        missions.nhiemVuDaNhanDiem = {"dm_0"};
        missions.weekOfRecord = "13-03-2025";
        DailyMissionDI::Save(missions);
        LuckyWheelDI::Save(LuckyWheelDM{"13-03-2025 12:00:00", 4});
        ShopDI::SaveInfoItemBuyWithOnline("goi vang online");
        ShopDI::PlusSoAdsDaXem("goi vang quang cao");
    }
    static bool EveryDailyDocumentIsNew() {
        TimeOnlineDM time = TimeOnlineDI::Load();
        DailyMissionDM missions = DailyMissionDI::Load();
        ShopDM shop = ShopDI::Load();
        // The date is fixed, so this check only fits a rollover into 14-03-2025. The midnight test
        // therefore starts on the 13th. A time or shop document that was emptied but kept its old
        // stamp fails here too.
        return time.timeOnlineInDay == 0 && time.mocQuaDaNhan.empty() && time.dayOfRecord == "14-03-2025" &&
               missions.diemNgay == 0 && missions.mocDiemDaNhanQua_Ngay.empty() &&
               missions.nhiemVuDaNhanDiem.empty() && LuckyWheelDI::Load().spinedByAdsToday == 0 &&
               shop.listBuyWithOnlineInDay.empty() && shop.listBuyWithAdsInDay.empty() &&
               shop.dayOfRecord == "14-03-2025";
    }
    // The raw pointer is good only while the component lives. The test whose second manager
    // destroys itself holds a platform::Ref instead.
    TimeOnlineManager* StartManager() {
        return GetWorld().CreateGameObject("Time Online Manager")->AddComponent<TimeOnlineManager>();
    }
    // Counts the day resets, checking in each that the documents were started afresh before it.
    void FollowResetDay() {
        // The check is made inside the event, because afterwards nobody could tell whether the
        // documents or the announcement came first. Each call adds a listener, so the loop over
        // stamps gets its count of one only because RestartGame drops the earlier listener.
        EventDispatcher::Instance().RegisterListener(EventID::UserData::OnResetDay, [this] {
            ++resets_;
            if (!EveryDailyDocumentIsNew()) ++resetsBeforeTheDocuments_;
        });
    }
    // Lives as long as the fixture, not as long as a simulated run, so a test that restarts the
    // game must set it back to 0 itself.
    int resets_ = 0;
    int resetsBeforeTheDocuments_ = 0;
};

TEST_F(TimeOnline, AStartOnALaterDayStartsTheDayBeforeTheFirstTick) {
    StoreYesterdaysDay();
    FollowResetDay();
    TimeOnlineManager* manager = StartManager();
    // The world has not run yet, so this reset came from adding the component and not from a tick.
    EXPECT_EQ(resets_, 1);
    EXPECT_EQ(resetsBeforeTheDocuments_, 0);
    EXPECT_TRUE(EveryDailyDocumentIsNew());
    EXPECT_EQ(manager->DayOfRecord(), DateTime::FromParts(2025, 3, 14));
    // Half a second past the third tick, so the count of 3 does not depend on a frame landing
    // exactly on a boundary.
    GetWorld().RunFor(3.5);
    EXPECT_EQ(resets_, 1);
    EXPECT_EQ(TimeOnlineManager::GetSecondsOnline(), 3);
}

TEST_F(TimeOnline, EveryStampThatIsNotTodayStartsANewDay) {
    // A clock set back to an earlier day and a stamp that no longer parses count as another day too.
    for (const char* stamp : {"13-03-2025", "15-03-2025", "yesterday"}) {
        RestartGame();
        StoreTime(stamp, 700, {5});
        FollowResetDay();
        StartManager();
        EXPECT_EQ(resets_, 1) << stamp;
        EXPECT_EQ(TimeOnlineDI::Load().timeOnlineInDay, 0) << stamp;
        resets_ = 0;
    }
    RestartGame();
    // The control case: with today's stamp the same start keeps the 700 seconds and announces
    // nothing.
    StoreTime("14-03-2025", 700, {5});
    FollowResetDay();
    StartManager();
    EXPECT_EQ(resets_, 0);
    EXPECT_EQ(TimeOnlineDI::Load().timeOnlineInDay, 700);
}

TEST_F(TimeOnline, MidnightWhilePlayingStartsTheDayOnceAndCountsFromOne) {
    SetNow(DateTime::FromParts(2025, 3, 13, 23, 59, 57, 500));
    // The stamp matches the clock, so the start itself resets nothing. The documents are then
    // filled and the listener added while the manager is already running.
    StoreTime("13-03-2025", 700, {5});
    StartManager();
    StoreYesterdaysDay();
    FollowResetDay();
    GetWorld().RunFor(2.1);  // 23:59:58.5 and 23:59:59.5
    // 700 saved seconds plus 2 that the manager still holds unsaved.
    EXPECT_EQ(TimeOnlineManager::GetSecondsOnline(), 702);
    EXPECT_EQ(resets_, 0);

    GetWorld().RunFor(1);  // 00:00:00.5: the second is dropped, the new day begins
    EXPECT_EQ(resets_, 1);
    EXPECT_EQ(resetsBeforeTheDocuments_, 0);
    EXPECT_TRUE(logs_.Contains("Reset Time Online"));
    EXPECT_EQ(TimeOnlineManager::GetSecondsOnline(), 0);
    EXPECT_TRUE(EveryDailyDocumentIsNew());
    // The two seconds before midnight still count as time in the game.
    EXPECT_EQ(UserActionHistoryDI::GetValue("online"), 2);
    // The rollover hands over the unsaved seconds although the tenth was not reached, and does so
    // before the snapshot is taken. With 2 in both places, yesterday's seconds add 2 - 2 = 0 to
    // the new day's progress.
    EXPECT_EQ(DailyMissionDI::Load().actionHistory_CaptureNewDay.GetValue("online"), 2);

    GetWorld().RunFor(1);
    EXPECT_EQ(TimeOnlineManager::GetSecondsOnline(), 1);
    GetWorld().RunFor(30);
    EXPECT_EQ(resets_, 1);
    EXPECT_EQ(TimeOnlineManager::GetSecondsOnline(), 31);
}

TEST_F(TimeOnline, SecondsAreSavedAndCountedAtTheTenthSecond) {
    StoreTime("14-03-2025", 100);
    TimeOnlineManager* manager = StartManager();
    // Nine ticks fit into 9.5 seconds. The stored document still says 100, the manager holds 9,
    // and only the manager's static getter gives the sum, 109.
    GetWorld().RunFor(9.5);
    EXPECT_EQ(TimeOnlineDI::GetSecondsOnline(), 100);
    EXPECT_EQ(manager->SecondsUnSaved(), 9);
    EXPECT_EQ(TimeOnlineManager::GetSecondsOnline(), 109);
    EXPECT_EQ(UserActionHistoryDI::GetValue("online"), 0);
    EXPECT_FALSE(logs_.Contains("Save Time Online"));

    // The tenth tick moves the held seconds out together: 100 + 10 goes to the document, 10 to the
    // "online" counter, and the manager starts again from 0.
    GetWorld().RunFor(1);
    EXPECT_EQ(TimeOnlineDI::GetSecondsOnline(), 110);
    EXPECT_EQ(manager->SecondsUnSaved(), 0);
    EXPECT_EQ(UserActionHistoryDI::GetValue("online"), 10);
    EXPECT_TRUE(logs_.Contains("Save Time Online"));
}

TEST_F(TimeOnline, OneManagerCountsAndASecondDestroysItself) {
    StoreTime("14-03-2025", 0);
    TimeOnlineManager* first = StartManager();
    platform::Ref<TimeOnlineManager> second = StartManager();
    EXPECT_TRUE(logs_.Contains("Chỉ nên có một TimeOnlineManager ---> xóa"));
    GetWorld().RunFor(1.5);
    EXPECT_FALSE(second);
    EXPECT_EQ(TimeOnlineManager::Instance(), first);
    // One second and not two: the second manager added nothing before it went away.
    EXPECT_EQ(TimeOnlineManager::GetSecondsOnline(), 1);
    GetWorld().Destroy(first->GetGameObject());
    GetWorld().RunFrames(1);
    EXPECT_EQ(TimeOnlineManager::Instance(), nullptr);
    // Without a manager the saved seconds are all there is.
    EXPECT_EQ(TimeOnlineManager::GetSecondsOnline(), 0);
}

TEST_F(TimeOnline, MarksOpenAsTheMinutesReachThemAndAreClaimedOnceADay) {
    StartAsVuro();
    // 960 seconds lie between the marks of 15 and 30 minutes, so two marks are open and the third
    // is not.
    StoreTime("14-03-2025", 16 * 60);
    EXPECT_EQ(TimeOnlineDI::GetListMocTimeHasGift(), (std::vector<int>{5, 15, 30, 60, 120}));
    EXPECT_EQ(TimeOnlineDI::GetListGiftOfMocTime(15),
              (std::vector<StringIntPair>{{"bot cuong hoa", 5}, {"energy", 5}}));
    EXPECT_EQ(TimeOnlineDI::GetReceiveStatus(5), ReceiveStatus::CanReceive);
    EXPECT_EQ(TimeOnlineDI::GetReceiveStatus(15), ReceiveStatus::CanReceive);
    EXPECT_EQ(TimeOnlineDI::GetReceiveStatus(30), ReceiveStatus::CannotReceive);

    Follow(EventID::Inventory::OnNguyenLieuChanged, "NguyenLieu");
    EXPECT_TRUE(TimeOnlineDI::NhanQuaOnline(15));
    EXPECT_FALSE(TimeOnlineDI::NhanQuaOnline(15));
    EXPECT_FALSE(TimeOnlineDI::NhanQuaOnline(30));
    // One event for three calls: the refused claims, one repeated and one too early, announce
    // nothing.
    EXPECT_EQ(events_, (std::vector<std::string>{"NguyenLieu"}));
    EXPECT_EQ(InventoryDI::GetNguyenLieuAmount("bot cuong hoa"), 5);
    EXPECT_EQ(TimeOnlineDI::GetReceiveStatus(15), ReceiveStatus::Received);
    EXPECT_TRUE(TimeOnlineDI::IsHasGiftCanReceive());
    EXPECT_TRUE(TimeOnlineDI::NhanQuaOnline(5));
    EXPECT_FALSE(TimeOnlineDI::IsHasGiftCanReceive());
    // Marks are kept in the order they were claimed, not sorted.
    EXPECT_EQ(TimeOnlineDI::Load().mocQuaDaNhan, (std::vector<int>{15, 5}));

    // A mark without a gift row fails before it is recorded.
    EXPECT_THROW(TimeOnlineDI::NhanQuaOnline(7), std::runtime_error);
    EXPECT_EQ(TimeOnlineDI::Load().mocQuaDaNhan, (std::vector<int>{15, 5}));
}

TEST_F(TimeOnline, YesterdaysClaimDoesNotBlockTheMarkToday) {
    StartAsVuro();
    StoreTime("13-03-2025", 16 * 60, {5});
    StartManager();
    // CannotReceive instead of Received shows that both the old claim and the old 16 minutes are
    // gone.
    EXPECT_EQ(TimeOnlineDI::GetReceiveStatus(5), ReceiveStatus::CannotReceive);
    // Exactly 300 seconds: a mark opens when its minute is reached, not after it has passed.
    StoreTime("14-03-2025", 5 * 60);
    EXPECT_EQ(TimeOnlineDI::GetReceiveStatus(5), ReceiveStatus::CanReceive);
    EXPECT_TRUE(TimeOnlineDI::NhanQuaOnline(5));
}

}  // namespace
