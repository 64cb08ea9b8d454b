// Login gifts: the daily check-in with its two cycles, the newcomer days, the first top-up gift and the
// checker that opens its popup once per run.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/events/EventDispatcher.h"
#include "foundation/events/EventID.h"
#include "foundation/popup/PopupResources.h"
#include "foundation/popup/PopupTemplate.h"
#include "foundation/scene/SceneTransitioner.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "progress/inventory/InventoryDI.h"
#include "progress/inventory/MoneyDI.h"
#include "progress/rewards/DiemDanhHangNgayDI.h"
#include "progress/rewards/HoTroTanThuDI.h"
#include "progress/rewards/LanDauNapTheChecker.h"
#include "progress/rewards/LanDauNapTheDI.h"
#include "progress/tutorial/TutorialDI.h"
#include "progress/useraction/UserActionHistoryDI.h"
#include "progress/vip/VipDI.h"
#include "tests/progress/ProgressTest.h"

using DataSystem::ReceiveStatus;
using Kovalt::PopupSystem::PopupResources;
using Kovalt::PopupSystem::PopupTemplate;
using thornvale::test::ProgressTest;

namespace {

// Checks the gifts a player gets for coming back and for a first cash purchase, by moving the test
// clock and reading status, balance and saved record after each claim. The check-in feeds two
// counters, one of 28 and one of 7, each with its own milestones and list of claims. The newcomer
// gift is a strict sequence tied to calendar days, and the first top-up gift follows the purchase
// counter. A second fixture below drives the component that shows the top-up popup, by raising the
// transition event by hand and letting world time pass.
class LoginGift : public ProgressTest {
protected:
    void SetUp() override { StartAsVuro(); }
    // The check-in of the n-th day from the start (1 is the start's day).
    void CheckInOnDay(int day) {
        // Day 1 is the start itself, so day 5 lands four days after it. Days must be passed in
        // rising order, or the clock runs backwards.
        SetNow(Start().AddDays(day - 1));
        // A failed ASSERT leaves just this helper. The failure is recorded, but the calling test
        // goes on with its next line.
        ASSERT_TRUE(DiemDanhHangNgayDI::DiemDanh()) << day;
    }
};

TEST_F(LoginGift, ACheckInPaysOnceADay) {
    EXPECT_EQ(DiemDanhHangNgayDI::GetGiftDiemDanh(), StringIntPair("coin", 1000));
    EXPECT_FALSE(DiemDanhHangNgayDI::IsDaDiemDanhHomNay());
    EXPECT_TRUE(DiemDanhHangNgayDI::DiemDanh());
    EXPECT_TRUE(DiemDanhHangNgayDI::IsDaDiemDanhHomNay());
    // The same date refuses a second check-in. The balance of 1000 and the counter at 1 below show
    // that the refusal neither pays nor counts.
    EXPECT_FALSE(DiemDanhHangNgayDI::DiemDanh());
    EXPECT_EQ(MoneyDI::Coin(), 1000);
    EXPECT_EQ(DiemDanhHangNgayDI::GetDiemDanhTheoThangDenNgay(), 1);
    EXPECT_EQ(DiemDanhHangNgayDI::GetDiemDanhTheoTuanDenNgay(), 1);
    EXPECT_EQ(UserActionHistoryDI::GetValue("diem danh hang ngay"), 1);
    EXPECT_EQ(DiemDanhHangNgayDI::Load().ngayDiemDanhGanNhat, "14-03-2025");
    // Days without a check-in do not break the cycle: it counts check-ins.
    CheckInOnDay(5);
    EXPECT_EQ(DiemDanhHangNgayDI::GetDiemDanhTheoThangDenNgay(), 2);
}

TEST_F(LoginGift, TheTwentyNinthCheckInStartsBothCycles) {
    // 28 check-ins fill the long cycle once and the short one four times, so both stand at their
    // last day and the next one wraps both.
    for (int day = 1; day <= 28; ++day) CheckInOnDay(day);
    EXPECT_EQ(DiemDanhHangNgayDI::GetMocQuaStatus(28), ReceiveStatus::CanReceive);
    EXPECT_EQ(DiemDanhHangNgayDI::GetMocQuaDVMPStatus(7), ReceiveStatus::CanReceive);
    ASSERT_TRUE(DiemDanhHangNgayDI::NhanQuaMoc(28));
    EXPECT_TRUE(DiemDanhHangNgayDI::IsHasMocQuaThangCoTheNhan());  // 3, 7, 14 and 21 wait too

    CheckInOnDay(29);
    DiemDanhHangNgayDM data = DiemDanhHangNgayDI::Load();
    EXPECT_EQ(data.diemDanhTheoThangDenNgay, 1);
    EXPECT_EQ(data.diemDanhTheoTuanDenNgay, 1);
    // The claims are cleared together with the count. If they stayed, milestone 28 would read as
    // received in the new cycle instead of out of reach.
    EXPECT_TRUE(data.mocQuaDaNhan.empty());
    EXPECT_EQ(DiemDanhHangNgayDI::GetMocQuaStatus(28), ReceiveStatus::CannotReceive);
    // The gifts for 3, 7, 14 and 21 were never claimed, and they are lost: the count is back at 1,
    // below the lowest of them.
    EXPECT_FALSE(DiemDanhHangNgayDI::IsHasMocQuaThangCoTheNhan());
}

TEST_F(LoginGift, TheEighthCheckInStartsTheWeekAndLosesItsUnclaimedDays) {
    for (int day = 1; day <= 3; ++day) CheckInOnDay(day);
    EXPECT_EQ(DiemDanhHangNgayDI::GetMocQuaDVMPStatus(3), ReceiveStatus::CanReceive);
    EXPECT_EQ(DiemDanhHangNgayDI::GetMocQuaDVMPStatus(4), ReceiveStatus::CannotReceive);
    ASSERT_TRUE(DiemDanhHangNgayDI::NhanQuaDVMPMoc(2));  // 5 reputation and 1000 coins
    EXPECT_FALSE(DiemDanhHangNgayDI::NhanQuaDVMPMoc(2));
    EXPECT_EQ(DiemDanhHangNgayDI::GetMocQuaDVMPStatus(2), ReceiveStatus::Received);
    EXPECT_EQ(VipDI::Load().vipPoint, 5);
    // Three check-ins at 1000 each plus the 1000 coins of the day 2 gift. The refused repeat added
    // nothing.
    EXPECT_EQ(MoneyDI::Coin(), 4000);

    // Check-ins 4 to 7 finish the short cycle and the eighth sets it back to 1, while the long
    // cycle runs on to 8.
    for (int day = 4; day <= 8; ++day) CheckInOnDay(day);
    DiemDanhHangNgayDM data = DiemDanhHangNgayDI::Load();
    EXPECT_EQ(data.diemDanhTheoTuanDenNgay, 1);
    EXPECT_TRUE(data.mocQuaDVMPDaNhan.empty());
    EXPECT_EQ(data.diemDanhTheoThangDenNgay, 8);
    // Day 2 was claimed in the old week, but its claim is gone and the count is 1, so it is out of
    // reach again until the next check-in.
    EXPECT_EQ(DiemDanhHangNgayDI::GetMocQuaDVMPStatus(2), ReceiveStatus::CannotReceive);
    EXPECT_TRUE(DiemDanhHangNgayDI::IsHasMocQuaDVMPCanReceive());  // day 1
}

TEST_F(LoginGift, ACheckInMilestoneIsClaimedOnceAndAMissingGiftChangesNothing) {
    for (int day = 1; day <= 3; ++day) CheckInOnDay(day);
    EXPECT_EQ(DiemDanhHangNgayDI::GetListGiftOfMocQua(3),
              (std::vector<StringIntPair>{{"bot cuong hoa", 20}, {"ve quay", 1}}));
    // Three check-ins don't reach milestone 7, so the claim returns false. Throwing is kept for a
    // milestone that is reached but has no gift.
    EXPECT_FALSE(DiemDanhHangNgayDI::NhanQuaMoc(7));
    ASSERT_TRUE(DiemDanhHangNgayDI::NhanQuaMoc(3));
    EXPECT_FALSE(DiemDanhHangNgayDI::NhanQuaMoc(3));
    EXPECT_EQ(InventoryDI::GetNguyenLieuAmount("bot cuong hoa"), 20);
    EXPECT_EQ(InventoryDI::GetNguyenLieuAmount("ve quay"), 1);
    // 2 check-ins in: reached, but no row gives its gift.
    EXPECT_THROW(DiemDanhHangNgayDI::NhanQuaMoc(2), std::runtime_error);
    // Day 0 lies below the count and so passes as reached, then fails on its missing gift row.
    EXPECT_THROW(DiemDanhHangNgayDI::NhanQuaDVMPMoc(0), std::runtime_error);
    DiemDanhHangNgayDM data = DiemDanhHangNgayDI::Load();
    // Neither failed claim left a trace: the list holds just the milestone 3 that was paid.
    EXPECT_EQ(data.mocQuaDaNhan, (std::vector<int>{3}));
    EXPECT_TRUE(data.mocQuaDVMPDaNhan.empty());
}

TEST_F(LoginGift, NewcomerDaysComeInOrderOnePerDay) {
    std::vector<StringIntPair> all = HoTroTanThuDI::GetGiftAllDay();
    ASSERT_EQ(all.size(), 7u);
    EXPECT_EQ(all[0], StringIntPair("coin", 5000));
    EXPECT_EQ(HoTroTanThuDI::GetGift(2), StringIntPair("ve quay", 3));

    EXPECT_EQ(HoTroTanThuDI::GetReceiveStatus(1), ReceiveStatus::CanReceive);
    EXPECT_EQ(HoTroTanThuDI::GetReceiveStatus(2), ReceiveStatus::CannotReceive);
    EXPECT_FALSE(HoTroTanThuDI::NhanQuaNgay(2));
    ASSERT_TRUE(HoTroTanThuDI::NhanQuaNgay(1));
    EXPECT_EQ(MoneyDI::Coin(), 5000);
    EXPECT_TRUE(HoTroTanThuDI::IsReceivedToday());
    EXPECT_EQ(HoTroTanThuDI::GetReceiveStatus(1), ReceiveStatus::Received);
    // Day 2 is next in order, but a day was already taken on this date, so it stays closed until
    // the date changes.
    EXPECT_EQ(HoTroTanThuDI::GetReceiveStatus(2), ReceiveStatus::CannotReceive);
    EXPECT_FALSE(HoTroTanThuDI::NhanQuaNgay(2));

    SetNow(Start().AddDays(3));  // days later: still only the next day
    EXPECT_EQ(HoTroTanThuDI::GetReceiveStatus(3), ReceiveStatus::CannotReceive);
    EXPECT_EQ(HoTroTanThuDI::GetReceiveStatus(2), ReceiveStatus::CanReceive);
    for (int day = 2; day <= 7; ++day) {
        // Day 2 is claimed four days after the start and day 7 nine days after it, so each claim
        // falls on a new date. The sequence counts as finished at day 7 and not before.
        SetNow(Start().AddDays(day + 2));
        ASSERT_TRUE(HoTroTanThuDI::NhanQuaNgay(day)) << day;
        EXPECT_EQ(HoTroTanThuDI::IsFinishHoTroTanThu(), day == 7);
    }
    EXPECT_EQ(HoTroTanThuDI::GetNhanQuaDenNgay(), 7);
    // There is no eighth day: the claim fails before anything is recorded.
    SetNow(Start().AddDays(20));
    EXPECT_THROW(HoTroTanThuDI::NhanQuaNgay(8), std::runtime_error);
    EXPECT_EQ(HoTroTanThuDI::GetNhanQuaDenNgay(), 7);
}

TEST_F(LoginGift, TheFirstTopUpGiftOpensWithTheFirstCashPurchase) {
    EXPECT_EQ(LanDauNapTheDI::GetReceiveStatus(), ReceiveStatus::CannotReceive);
    EXPECT_EQ(LanDauNapTheDI::GetListQuaNguyenLieu(),
              (std::vector<StringIntPair>{{"ruby", 200}, {"bot cuong hoa", 50}, {"ve quay", 5}}));
    EXPECT_FALSE(LanDauNapTheDI::NhanQua());
    // The gift is opened by the purchase counter alone; no store is involved here.
    UserActionHistoryDI::PlusValue("mua iap", 1);
    EXPECT_EQ(LanDauNapTheDI::GetReceiveStatus(), ReceiveStatus::CanReceive);

    TrangBiData sword = LanDauNapTheDI::GetQuaTrangBi();
    EXPECT_EQ(sword.id, "vk_3");
    EXPECT_EQ(sword.sao, 3);
    EXPECT_EQ(sword.phamChatID, "su_thi");
    EXPECT_EQ(sword.listDongPhuCore.size(), 3u);
    ASSERT_TRUE(LanDauNapTheDI::NhanQua());
    EXPECT_FALSE(LanDauNapTheDI::NhanQua());
    std::vector<TrangBiData> owned = InventoryDI::GetAllTrangBiData(true).ToList();
    ASSERT_EQ(owned.size(), 1u);
    EXPECT_EQ(owned[0].id, "vk_3");
    // Read after both claims, so 200 also shows that the refused one paid nothing.
    EXPECT_EQ(MoneyDI::Ruby(), 200);
    EXPECT_EQ(InventoryDI::GetNguyenLieuAmount("ve quay"), 5);
    // The claim has to come back from saved data, not from memory.
    RestartGame();
    EXPECT_EQ(LanDauNapTheDI::GetReceiveStatus(), ReceiveStatus::Received);
    // The overload judges the record it is given instead of the saved one. With no claim in it and
    // one purchase counted, the gift is open.
    EXPECT_EQ(LanDauNapTheDI::GetReceiveStatus(LanDauNapTheDM{false}), ReceiveStatus::CanReceive);
}

// ---------------------------------------------------------------- the first top-up checker

class FirstTopUpChecker : public ProgressTest {
protected:
    // Registers an empty scene and popups with empty content, enough for the checker to look up
    // and open them by name. It is also called by hand after a restart.
    void SetUp() override {
        GetWorld().Scenes().Register("Main Menu", [](platform::World&, platform::Scene&) {});
        for (const char* name : {"popup lan dau nap the", "popup shop", "popup vip"})
            PopupTemplate::Register(GetWorld(), name, [](PopupTemplate::Frame&) {});
        LoadMainMenu();
    }
    void LoadMainMenu() {
        GetWorld().Scenes().LoadScene("Main Menu");
        // Loading takes frames, so the world runs until it is over, for at most a second, and then
        // one frame more to let the scene settle.
        ASSERT_TRUE(GetWorld().RunUntil([&] { return !GetWorld().Scenes().IsLoading(); }, 1));
        GetWorld().RunFrames(1);
    }
    LanDauNapTheChecker* AddChecker() {
        auto* checker = GetWorld().CreateGameObject("First Top Up")->AddComponent<LanDauNapTheChecker>();
        // One frame lets the new component start and read its status before the test looks at it
        // or raises an event.
        GetWorld().RunFrames(1);
        return checker;
    }
    // The end of a transition into a scene, then time for the checker's wait.
    void TransitionEnds(const std::string& scene, double seconds = 1) {
        // The event is raised directly and no scene is changed, so the name passed may differ from
        // the scene that is really loaded.
        SceneTransitioner::eventStatic().m_OnTransitionEnd.Invoke(scene);
        GetWorld().RunFor(seconds);
    }
    bool GiftPopupOpen() {
        auto* popup = PopupResources::Instance().GetPopup("popup lan dau nap the");
        // A popup that is still opening counts as open, so the answer doesn't depend on how long
        // its animation takes. One that doesn't exist yet counts as closed.
        return popup && (popup->IsOpened() || popup->IsOpening());
    }
};

TEST_F(FirstTopUpChecker, NothingOpensBeforeTheTutorialIsComplete) {
    AddChecker();
    TransitionEnds("Main Menu");
    EXPECT_FALSE(GiftPopupOpen());
    // The flag for this run stays unset too, so a blocked attempt doesn't use up the one showing.
    EXPECT_FALSE(LanDauNapTheChecker::DaAutoShowPopup());
}

TEST_F(FirstTopUpChecker, ItOpensOncePerRunAfterATransitionIntoTheMainMenu) {
    TutorialDI::SkipTutorial();
    LanDauNapTheChecker* checker = AddChecker();
    EXPECT_EQ(checker->m_receiveStatus, ReceiveStatus::CannotReceive);
    // The main menu is still the loaded scene; the checker goes by the name in the event, logs and
    // does nothing.
    TransitionEnds("Adventure");
    EXPECT_TRUE(logs_.Contains("<color=red>Không hoạt động khi scene vừa load không phải MainMenu</color>"));
    EXPECT_FALSE(GiftPopupOpen());

    LoadMainMenu();
    AddChecker();
    // Raised without the helper so that the wait can be split: still closed after 0.4 s, open by
    // 0.6 s. The gift itself can't be claimed at this point, so the popup shows before any
    // purchase.
    SceneTransitioner::eventStatic().m_OnTransitionEnd.Invoke("Main Menu");
    GetWorld().RunFor(0.4);
    EXPECT_FALSE(GiftPopupOpen());  // it waits m_checkDelay first
    GetWorld().RunFor(0.2);
    EXPECT_TRUE(GiftPopupOpen());
    EXPECT_TRUE(LanDauNapTheChecker::DaAutoShowPopup());

    // Back in the main menu later in the same run: not again.
    PopupResources::Instance().ClosePopup("popup lan dau nap the");
    LoadMainMenu();
    AddChecker();
    TransitionEnds("Main Menu");
    EXPECT_FALSE(GiftPopupOpen());

    // A new run opens it again.
    RestartGame();
    SetUp();
    AddChecker();
    TransitionEnds("Main Menu");
    EXPECT_TRUE(GiftPopupOpen());
}

TEST_F(FirstTopUpChecker, ItWaitsWhileMoreThanOnePopupIsOpen) {
    TutorialDI::SkipTutorial();
    AddChecker();
    PopupResources::Instance().OpenPopupForce("popup shop");
    PopupResources::Instance().OpenPopupForce("popup vip");
    TransitionEnds("Main Menu", 3);
    EXPECT_FALSE(GiftPopupOpen());
    // One popup may stay open. No second transition is raised after this, so the checker must have
    // kept on waiting since the first.
    PopupResources::Instance().ClosePopup("popup vip");
    GetWorld().RunFor(1);
    EXPECT_TRUE(GiftPopupOpen());
}

TEST_F(FirstTopUpChecker, AClaimedGiftHidesTheChecker) {
    TutorialDI::SkipTutorial();
    UserActionHistoryDI::PlusValue("mua iap", 1);
    LanDauNapTheChecker* checker = AddChecker();
    EXPECT_TRUE(checker->GetGameObject().ActiveSelf());
    // The event hides the checker at once, before a frame runs, although the saved record says
    // nothing of a claim yet.
    EventDispatcher::Instance().PostEvent(EventID::LanDauNapThe::OnCollectGift);
    EXPECT_FALSE(checker->GetGameObject().ActiveSelf());
    TransitionEnds("Main Menu");
    EXPECT_FALSE(GiftPopupOpen());

    // The other way in: a checker created after the claim reads it from the saved record at its
    // start and hides itself.
    LanDauNapTheDI::Save(LanDauNapTheDM{true});
    LanDauNapTheChecker* later = AddChecker();
    EXPECT_EQ(later->m_receiveStatus, ReceiveStatus::Received);
    EXPECT_FALSE(later->GetGameObject().ActiveSelf());
}

}  // namespace
