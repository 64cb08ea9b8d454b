// A simulated week of daily sessions on a headless world: the clock steps from day to day, some nights
// the game is closed and started again the next morning, other nights it runs across midnight. Every
// daily document must start each day exactly once, and the missions' week exactly once at its Monday.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/events/EventDispatcher.h"
#include "foundation/events/EventID.h"
#include "foundation/utility/StringFormat.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "progress/luckywheel/LuckyWheelDI.h"
#include "progress/missions/DailyMissionDI.h"
#include "progress/rewards/DiemDanhHangNgayDI.h"
#include "progress/shop/ShopDI.h"
#include "progress/timeonline/TimeOnlineDI.h"
#include "progress/timeonline/TimeOnlineManager.h"
#include "tests/progress/ProgressTest.h"

using DataSystem::Globalization::StringFormat;
using platform::DateTime;
using thornvale::test::ProgressTest;

namespace {

class SimulatedWeek : public ProgressTest {
protected:
    void StartSession() {
        EventDispatcher::Instance().RegisterListener(EventID::UserData::OnResetDay, [this] { ++resets_; });
        GetWorld().CreateGameObject("Time Online Manager")->AddComponent<TimeOnlineManager>();
    }
    std::string Today() {
        return StringFormat::DateTimeToString(GetWorld().GetClock().Now(),
                                              StringFormat::DateTimeFormat::OnlyDate);
    }
    // What the player does every day: check in, take the check-in mission's points, spin for a video,
    // buy with online time and watch a video towards a price, and stay a while.
    void PlayTheDay() {
        ASSERT_TRUE(DiemDanhHangNgayDI::DiemDanh());
        EXPECT_FALSE(DiemDanhHangNgayDI::DiemDanh());
        ASSERT_TRUE(DailyMissionDI::NhanDiemNhiemVuNgay("dm_8", 5));
        ASSERT_TRUE(LuckyWheelDI::Spin(LuckyWheelSpin::ByAds));
        ShopDI::SaveInfoItemBuyWithOnline("goi vang online");
        ShopDI::PlusSoAdsDaXem("goi vang quang cao");
        GetWorld().RunFor(15, 0.25);
    }
    // The documents of a day that has just started (before anything was done).
    void ExpectAFreshDay(const std::string& day) {
        SCOPED_TRACE(day);
        TimeOnlineDM time = TimeOnlineDI::Load();
        EXPECT_EQ(time.dayOfRecord, Today());
        EXPECT_LT(TimeOnlineManager::GetSecondsOnline(), 15);
        DailyMissionDM missions = DailyMissionDI::Load();
        EXPECT_EQ(missions.diemNgay, 0);
        EXPECT_TRUE(missions.nhiemVuDaNhanDiem.empty());
        EXPECT_EQ(LuckyWheelDI::Load().spinedByAdsToday, 0);
        ShopDM shop = ShopDI::Load();
        EXPECT_EQ(shop.dayOfRecord, Today());
        EXPECT_TRUE(shop.listBuyWithOnlineInDay.empty());
        EXPECT_TRUE(shop.listBuyWithAdsInDay.empty());
        EXPECT_FALSE(DiemDanhHangNgayDI::IsDaDiemDanhHomNay());
    }
    // The documents after the day's play.
    void ExpectThePlayedDay(const std::string& day) {
        SCOPED_TRACE(day);
        DailyMissionDM missions = DailyMissionDI::Load();
        EXPECT_EQ(missions.diemNgay, 5);
        EXPECT_EQ(missions.nhiemVuDaNhanDiem, (std::vector<std::string>{"dm_8"}));
        EXPECT_EQ(LuckyWheelDI::Load().spinedByAdsToday, 1);
        ShopDM shop = ShopDI::Load();
        EXPECT_EQ(shop.listBuyWithOnlineInDay.size(), 1u);
        EXPECT_EQ(shop.listBuyWithAdsInDay.size(), 1u);
        EXPECT_EQ(ShopDI::GetSoAdsDaXem("goi vang quang cao"), 1);
        EXPECT_EQ(DiemDanhHangNgayDI::Load().ngayDiemDanhGanNhat, Today());
        EXPECT_EQ(TimeOnlineDI::Load().dayOfRecord, Today());
        EXPECT_GE(TimeOnlineDI::GetSecondsOnline(), 10);
    }
    int resets_ = 0;
};

TEST_F(SimulatedWeek, EveryDailyDocumentStartsOnceADayAndTheWeekOnceOnItsMonday) {
    StartAsVuro();
    // Friday 14 March to Friday 21 March 2025; the week changes on Monday 17.
    const DateTime first = DateTime::FromParts(2025, 3, 14, 9, 0, 0);
    SetNow(first);
    StartSession();
    std::vector<int> weekPointsAtTheStart;
    for (int day = 0; day < 8; ++day) {
        const DateTime morning = first.AddDays(day);
        const std::string name = "day " + std::to_string(day) + " " + Today();
        ASSERT_EQ(GetWorld().GetClock().Now().Date(), morning.Date()) << name;
        EXPECT_EQ(resets_, 1) << name;
        ExpectAFreshDay(name);
        weekPointsAtTheStart.push_back(DailyMissionDI::GetDiemTuan());

        PlayTheDay();
        ExpectThePlayedDay(name);
        GetWorld().RunFor(60, 0.25);
        EXPECT_EQ(resets_, 1) << name << ": a day starts once";

        resets_ = 0;
        if (day % 2 == 0) {
            // The game stays open across midnight.
            SetNow(morning.Date().AddDays(1).AddSeconds(-5.5));
            GetWorld().RunFor(3, 0.25);
            EXPECT_EQ(resets_, 0) << name;
            GetWorld().RunFor(5, 0.25);
        } else {
            // Closed for the night, started again the next morning.
            RestartGame();
            SetNow(morning.AddDays(1));
            StartSession();
        }
    }
    // Friday to Sunday, then from 0 again at Monday and on to Friday.
    EXPECT_EQ(weekPointsAtTheStart, (std::vector<int>{0, 5, 10, 0, 5, 10, 15, 20}));
    EXPECT_EQ(DailyMissionDI::GetDiemTuan(), 25);
    EXPECT_EQ(DiemDanhHangNgayDI::GetDiemDanhTheoThangDenNgay(), 8);
    EXPECT_EQ(DiemDanhHangNgayDI::GetDiemDanhTheoTuanDenNgay(), 1);
}

}  // namespace
