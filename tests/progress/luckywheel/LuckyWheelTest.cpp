// The lucky wheel: its slots and weights, the free spin's hour, the day's video spins, spins that pay
// only for a slot drawn, and the red dot.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/events/EventID.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "progress/inventory/InventoryDI.h"
#include "progress/inventory/MoneyDI.h"
#include "progress/luckywheel/LuckyWheelDI.h"
#include "progress/luckywheel/LuckyWheel_DotNotify.h"
#include "progress/useraction/UserActionHistoryDI.h"
#include "progress/vip/VipDI.h"
#include "tests/progress/ProgressTest.h"

using thornvale::test::ProgressTest;

namespace {

// The largest roll below 100.
const float kTopOfTheRange = std::nextafter(100.0f, 0.0f);

// Starts the player in SetUp, so the tests work on the unchanged game data. Tests that alter the
// wheel's table use LuckyWheelData, where the start waits for the change.
class LuckyWheel : public ProgressTest {
protected:
    void SetUp() override { StartAsVuro(); }
};

// The game data changed before the first read.
class LuckyWheelData : public ProgressTest {
protected:
    // SetUp does not start the player in this fixture, so a test calls this before it touches the
    // wheel. The changes are packed first and the start follows.
    void Use(const std::string& changesSql) {
        PackGameData(changesSql);
        StartAsVuro();
    }
};

TEST_F(LuckyWheel, SlotsAndWeightsComeInSlotOrder) {
    std::vector<StringIntPair> items = LuckyWheelDI::GetListItem();
    ASSERT_EQ(items.size(), 12u);
    EXPECT_EQ(items[0], StringIntPair("coin", 1000));
    EXPECT_EQ(items[11], StringIntPair("ruong trang bi 3", 1));
    EXPECT_EQ(LuckyWheelDI::GetItem(7), StringIntPair("ruby", 50));
    // An index outside the wheel gives an empty result and does not throw.
    EXPECT_FALSE(LuckyWheelDI::GetItem(-1));
    // Each weight is paired with its slot index and is a percentage. The last slot's 2 means that
    // it takes the rolls from 98 up to 100.
    auto weights = LuckyWheelDI::GetBangTiLe();
    ASSERT_EQ(weights.size(), 12u);
    EXPECT_EQ(weights[0], (std::pair<int, float>{0, 20.0f}));
    EXPECT_EQ(weights[11], (std::pair<int, float>{11, 2.0f}));
}

TEST_F(LuckyWheel, TheFirstRunHasTheFreeSpinAndFiveVideoSpins) {
    // A remaining time of 0 means the free spin is ready, which a save without any spin must
    // report.
    EXPECT_EQ(LuckyWheelDI::GetTimeRemainingToSpinFree(), 0);
    EXPECT_EQ(LuckyWheelDI::MaxSpinByAds(), 5);
    EXPECT_EQ(LuckyWheelDI::GetSpinByAdsRemaining(), 5);
}

TEST_F(LuckyWheel, TheFreeSpinComesBackAfterAnHour) {
    // The second argument is the roll, passed in so that the result is certain: 0 falls in slot 0,
    // worth 1000 coins.
    auto spun = LuckyWheelDI::Spin(LuckyWheelSpin::ByFree, 0);
    ASSERT_TRUE(spun);
    EXPECT_EQ(spun->index, 0);
    EXPECT_EQ(MoneyDI::Coin(), 1000);
    EXPECT_EQ(LuckyWheelDI::GetTimeRemainingToSpinFree(), 3600);
    // A refused spin returns an empty result and pays nothing, so the coins below stay at 1000.
    EXPECT_FALSE(LuckyWheelDI::Spin(LuckyWheelSpin::ByFree, 0));
    EXPECT_EQ(MoneyDI::Coin(), 1000);

    // Half a second is left and reads as 1. Rounding up keeps the countdown from showing 0 while
    // the spin would still be refused.
    SetNow(Start().AddSeconds(3599.5));
    EXPECT_EQ(LuckyWheelDI::GetTimeRemainingToSpinFree(), 1);
    SetNow(Start().AddSeconds(3600));
    EXPECT_EQ(LuckyWheelDI::GetTimeRemainingToSpinFree(), 0);
    EXPECT_TRUE(LuckyWheelDI::Spin(LuckyWheelSpin::ByFree, 0));

    // A stamp that no longer parses counts as a free spin long ago.
    LuckyWheelDI::Save(LuckyWheelDM{"later", 0});
    EXPECT_EQ(LuckyWheelDI::GetTimeRemainingToSpinFree(), 0);
}

TEST_F(LuckyWheel, TheVipBonusAddsVideoSpinsAndTheDayStartsThemAgain) {
    VipDI::PlusVIPPoint(1000);  // VIP 4: a bonus of 2
    EXPECT_EQ(LuckyWheelDI::MaxSpinByAds(), 7);
    // Uses up the base of 5 plus the VIP bonus of 2. ASSERT ends the loop at the first refusal and
    // prints which spin it was.
    for (int spin = 0; spin < 7; ++spin) ASSERT_TRUE(LuckyWheelDI::Spin(LuckyWheelSpin::ByAds, 50)) << spin;
    EXPECT_EQ(LuckyWheelDI::GetSpinByAdsRemaining(), 0);
    EXPECT_FALSE(LuckyWheelDI::Spin(LuckyWheelSpin::ByAds, 50));
    // The refused eighth spin is not counted in the history, which stays at 7.
    EXPECT_EQ(UserActionHistoryDI::GetValue("quay lucky wheel"), 7);
    LuckyWheelDI::ResetNewDay();
    EXPECT_EQ(LuckyWheelDI::GetSpinByAdsRemaining(), 7);
}

TEST_F(LuckyWheel, ADrawAtTheTopOfTheRangeStillGivesTheLastSlotAndPaysOnce) {
    // Both events are followed so that the final check proves two things: the video event came
    // once and the free one did not come.
    Follow(EventID::LuckyWheel::OnSpinByAds, "SpinByAds");
    Follow(EventID::LuckyWheel::OnSpinByFree, "SpinByFree");
    // The largest float below 100 could run past the last slot if the summed weights lost a little
    // to rounding. It must still land in slot 11.
    auto spun = LuckyWheelDI::Spin(LuckyWheelSpin::ByAds, kTopOfTheRange);
    ASSERT_TRUE(spun);
    EXPECT_EQ(spun->index, 11);
    EXPECT_EQ(spun->item, StringIntPair("ruong trang bi 3", 1));
    EXPECT_EQ(InventoryDI::GetNguyenLieuAmount("ruong trang bi 3"), 1);
    EXPECT_EQ(LuckyWheelDI::Load().spinedByAdsToday, 1);
    EXPECT_EQ(UserActionHistoryDI::GetValue("quay lucky wheel"), 1);
    EXPECT_EQ(events_, (std::vector<std::string>{"SpinByAds"}));
}

TEST_F(LuckyWheelData, AShortTableFailsBeforeAnythingIsSpent) {
    Use("UPDATE lucky_wheel SET ti_le = 10.0 WHERE \"index\" = 0;");  // the weights sum to 90
    // The ticket is needed here: without it the ticket spin would be refused for lack of one and
    // never reach the draw.
    InventoryDI::PlusNguyenLieu("ve quay", 1);
    // A roll of 95 lies beyond the sum of 90 and throws whichever way is used. The checks below
    // show that the free spin, the video spins, the ticket and the counter are untouched, so the
    // draw has to come before the payment.
    for (LuckyWheelSpin way : {LuckyWheelSpin::ByFree, LuckyWheelSpin::ByAds, LuckyWheelSpin::ByVeQuay})
        EXPECT_THROW(LuckyWheelDI::Spin(way, 95), std::runtime_error);
    EXPECT_EQ(LuckyWheelDI::GetTimeRemainingToSpinFree(), 0);
    EXPECT_EQ(LuckyWheelDI::GetSpinByAdsRemaining(), 5);
    EXPECT_EQ(InventoryDI::GetNguyenLieuAmount("ve quay"), 1);
    EXPECT_EQ(UserActionHistoryDI::GetValue("quay lucky wheel"), 0);
    // The same table still works for a roll inside its sum: 89.9 is below 90. Only a roll without
    // a slot fails.
    EXPECT_TRUE(LuckyWheelDI::Spin(LuckyWheelSpin::ByVeQuay, 89.9f));
}

TEST_F(LuckyWheel, ATicketSpinTakesOneTicket) {
    EXPECT_FALSE(LuckyWheelDI::Spin(LuckyWheelSpin::ByVeQuay, 0));
    InventoryDI::PlusNguyenLieu("ve quay", 2);
    // Slot 0 covers the rolls below 20, so 25 falls in slot 1.
    ASSERT_TRUE(LuckyWheelDI::Spin(LuckyWheelSpin::ByVeQuay, 25));  // slot 1: 5 upgrade powder
    EXPECT_EQ(InventoryDI::GetNguyenLieuAmount("ve quay"), 1);
    EXPECT_EQ(InventoryDI::GetNguyenLieuAmount("bot cuong hoa"), 5);
}

TEST_F(LuckyWheel, TheRedDotShowsWhileAnyWayToSpinIsLeft) {
    auto* button = GetWorld().CreateGameObject("Lucky Wheel");
    auto* dot = GetWorld().CreateGameObject("Dot", button);
    auto* notify = button->AddComponent<LuckyWheel_DotNotify>();
    // The dot is assigned before the first frame runs, and the flags are read after it.
    notify->m_dot = dot;
    GetWorld().RunFrames(1);
    EXPECT_TRUE(notify->m_hasSpinFree);
    EXPECT_TRUE(notify->m_hasSpinByAds);
    EXPECT_FALSE(notify->m_hasVeQuay);

    ASSERT_TRUE(LuckyWheelDI::Spin(LuckyWheelSpin::ByFree, 0));
    EXPECT_FALSE(notify->m_hasSpinFree);  // at once
    for (int spin = 0; spin < 5; ++spin) ASSERT_TRUE(LuckyWheelDI::Spin(LuckyWheelSpin::ByAds, 0));
    EXPECT_FALSE(notify->m_hasSpinByAds);
    // With the free spin used, five video spins gone and no ticket held, all three flags are down
    // and the dot goes out.
    EXPECT_FALSE(dot->ActiveSelf());

    InventoryDI::PlusNguyenLieu("ve quay", 1);
    // No frame runs between the grant and this check, so the component has to react to the change
    // itself.
    EXPECT_TRUE(dot->ActiveSelf());
    ASSERT_TRUE(LuckyWheelDI::Spin(LuckyWheelSpin::ByVeQuay, 0));
    EXPECT_FALSE(dot->ActiveSelf());

    // Nothing is spent or granted during this hour; only the clock moves. At 3599 seconds the dot
    // is still off, and 1.5 more pass the 3600 mark, so the component must notice the time on its
    // own.
    GetWorld().RunFor(3599, 0.25);
    EXPECT_FALSE(dot->ActiveSelf());
    GetWorld().RunFor(1.5, 0.25);
    EXPECT_TRUE(notify->m_hasSpinFree);
    EXPECT_TRUE(dot->ActiveSelf());
}

}  // namespace
