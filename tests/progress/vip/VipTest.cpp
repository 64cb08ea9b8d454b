// VIP points, levels, bonuses and gift statuses, and the VIP daily gift.
#include <gtest/gtest.h>

#include "foundation/events/EventID.h"
#include "platform/core/World.h"
#include "progress/energy/EnergyDI.h"
#include "progress/inventory/InventoryDI.h"
#include "progress/inventory/MoneyDI.h"
#include "progress/vip/BongLocDI.h"
#include "progress/vip/VipBonusLibrary.h"
#include "progress/vip/VipDI.h"
#include "storage/language/LanguageManager.h"
#include "tests/progress/ProgressTest.h"

using DataSystem::ReceiveStatus;
using thornvale::test::ProgressTest;

namespace {

// Checks how VIP points turn into a level, how bonuses and gifts hang on that level, and how a
// claim is recorded and paid out. Most tests set the points directly and then ask VipDI for
// one-time gifts or BongLocDI for the daily gift. One-time claims are kept as a list of levels,
// while the daily claim is a single date shared by the levels. The fixtures build on each other,
// and the claim tests also start a character and record events.
class Vip : public ProgressTest {
protected:
    static void SetPoints(int points) {
        // Loading first keeps the list of claimed levels. The points are replaced, not added, so
        // tests can go straight to a boundary.
        VipDM data = VipDI::Load();
        data.vipPoint = points;
        VipDI::Save(data);
    }
};

// `min` is what the reached level requires and `max` what the next one requires. At the top level
// both are the same number, so the range has no width.
struct VipLevelCase {
    const char* name;
    int points, level, min, max;
};

// Vip already derives from the test base, so only the parameter interface is added. TestWithParam
// would bring in a second test base.
class VipLevels : public Vip, public ::testing::WithParamInterface<VipLevelCase> {};

TEST_P(VipLevels, PointsReachTheLevelOfTheHighestRequirementMet) {
    const VipLevelCase& c = GetParam();
    SetPoints(c.points);
    EXPECT_EQ(VipDI::GetVIPLevel(), c.level);
    VipInfo info = VipDI::GetVipInfo();
    EXPECT_EQ(info.vipPoint, c.points);
    EXPECT_EQ(info.vipLevel, c.level);
    EXPECT_EQ(info.vipPointMin, c.min);
    EXPECT_EQ(info.vipPointMax, c.max);
}

// The pairs 99/100 and 299/300 points matter most: a requirement counts as met when the points
// equal it. 12000 shows that points beyond the last requirement change neither level nor range.
INSTANTIATE_TEST_SUITE_P(, VipLevels,
                         ::testing::Values(VipLevelCase{"None", 0, 0, 0, 100},
                                           VipLevelCase{"JustBelow1", 99, 0, 0, 100},
                                           VipLevelCase{"Exactly1", 100, 1, 100, 300},
                                           VipLevelCase{"JustBelow2", 299, 1, 100, 300},
                                           VipLevelCase{"Top", 12000, 9, 10000, 10000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Vip, BonusesAddUpOverTheLevelsReached) {
    // "tang percent exp kill monster" has rows at levels 1 (5) and 3 (5).
    struct {
        int points;
        float exp, hp;
    } cases[] = {{0, 0, 0}, {100, 5, 0}, {300, 5, 0}, {600, 10, 2}, {10000, 30, 10}};
    // 300 points is level 2 and reaches only the first row, 5. 600 points reaches the row of level
    // 3 as well, so 5 + 5 = 10.
    for (const auto& c : cases) {
        SetPoints(c.points);
        EXPECT_EQ(VipDI::GetVipBonusValue(VipBonusLibrary::tang_percent_exp_kill_monster), c.exp) << c.points;
        EXPECT_EQ(VipDI::GetVipBonusValue(VipBonusLibrary::tang_percent_hp_charater), c.hp) << c.points;
        EXPECT_EQ(VipDI::GetVipBonusValue(VipBonusLibrary::unlock_cho_den), 0) << c.points;
    }
    // An id with a quote in it is a value, not SQL.
    EXPECT_EQ(VipDI::GetVipBonusValue("x' OR '1'='1"), 0);
}

TEST_F(Vip, PointsAreAddedAnnouncedAndNeverTakenAway) {
    Follow(EventID::Inventory::OnVipPointChanged, "Vip");
    VipDI::PlusVIPPoint(60);
    VipDI::PlusVIPPoint(-20);
    VipDI::PlusVIPPoint(40);
    EXPECT_EQ(VipDI::Load().vipPoint, 100);
    EXPECT_EQ(VipDI::GetVIPLevel(), 1);
    // Two events for three calls: the negative amount is dropped silently, leaving 60 + 40 = 100.
    EXPECT_EQ(events_, (std::vector<std::string>{"Vip", "Vip"}));
    RestartGame();
    EXPECT_EQ(VipDI::Load().vipPoint, 100);
}

TEST_F(Vip, OneTimeGiftStatuses) {
    SetPoints(300);
    EXPECT_EQ(VipDI::GetReceiveStatus(2), ReceiveStatus::CanReceive);
    EXPECT_EQ(VipDI::GetReceiveStatus(3), ReceiveStatus::CannotReceive);
    EXPECT_TRUE(VipDI::IsHasGiftCanReceive());
    VipDM data = VipDI::Load();
    // Written out of order on purpose: a level counts as received wherever it stands in the list.
    data.listVipLevelReceivedGift = {2, 1};
    VipDI::Save(data);
    EXPECT_EQ(VipDI::GetReceiveStatus(1), ReceiveStatus::Received);
    EXPECT_EQ(VipDI::GetReceiveStatus(2), ReceiveStatus::Received);
    // Level 0's gift is claimable but the red dot does not count it.
    EXPECT_EQ(VipDI::GetReceiveStatus(0), ReceiveStatus::CanReceive);
    EXPECT_FALSE(VipDI::IsHasGiftCanReceive());
}

TEST_F(Vip, ALevelsGiftNamesAndIcon) {
    EXPECT_EQ(VipDI::GetListGift(2),
              (std::vector<StringIntPair>{{"coin", 9000}, {"ruby", 40}, {"ruong trang bi 1", 1}}));
    // A level without a row gives an empty list here and empty results for its name, keys and
    // icon, with no exception.
    EXPECT_TRUE(VipDI::GetListGift(42).empty());
    EXPECT_EQ(VipDI::GetKeyNameVip(2), "vip 2");
    EXPECT_EQ(VipDI::GetKeyNoiDungVip(2), "vip 2");
    EXPECT_FALSE(VipDI::GetKeyNameVip(42));
    EXPECT_FALSE(VipDI::GetNameVip(42));
    EXPECT_EQ(VipDI::GetNameVip(2),
              Kovalt::Language::LanguageManager::GetText(Kovalt::Language::LanguageGroup::Name, "vip 2"));
    EXPECT_EQ(VipDI::GetVipIcon(2), "QuyToc/Icon/vip_2");
    EXPECT_FALSE(VipDI::GetVipIcon(42));
}

class VipDailyGift : public Vip {
protected:
    // Records the date alone and grants nothing. The date is the fixture's today, so it works only
    // before a test moves the clock.
    static void ClaimToday() {
        BongLocDM data;
        data.ngayNhanGanNhat = "14-03-2025";
        BongLocDI::Save(data);
    }
};

TEST_F(VipDailyGift, OnlyTheCurrentLevelOncePerCalendarDay) {
    // VIP 0: never claimable.
    EXPECT_EQ(BongLocDI::GetReceiveStatus(0), ReceiveStatus::CanReceive);
    EXPECT_FALSE(BongLocDI::IsHasBongLocCanReceive());

    SetPoints(100);
    EXPECT_TRUE(BongLocDI::IsHasBongLocCanReceive());
    // The level is checked as well as the date: nothing was claimed today, yet level 2 stays
    // closed at 100 points.
    EXPECT_EQ(BongLocDI::GetReceiveStatus(2), ReceiveStatus::CannotReceive);
    ClaimToday();
    EXPECT_EQ(BongLocDI::GetReceiveStatus(1), ReceiveStatus::Received);
    EXPECT_FALSE(BongLocDI::IsHasBongLocCanReceive());
    // Rising a level after today's claim does not open the new level's gift before tomorrow.
    SetPoints(300);
    EXPECT_EQ(BongLocDI::GetReceiveStatus(2), ReceiveStatus::Received);

    SetNow(platform::DateTime::FromParts(2025, 3, 14, 23, 59, 0));
    EXPECT_FALSE(BongLocDI::IsHasBongLocCanReceive());
    // Two minutes after the previous check, but on another date: the gift follows the calendar
    // day, not 24 hours since the claim.
    SetNow(platform::DateTime::FromParts(2025, 3, 15, 0, 1, 0));
    EXPECT_EQ(BongLocDI::GetReceiveStatus(2), ReceiveStatus::CanReceive);
    EXPECT_TRUE(BongLocDI::IsHasBongLocCanReceive());
}

TEST_F(VipDailyGift, EachLevelHasItsGift) {
    EXPECT_EQ(BongLocDI::GetListGiftOfVipLevel(1),
              (std::vector<StringIntPair>{{"coin", 1000}, {"energy", 7}, {"ruby", 5}}));
    EXPECT_TRUE(BongLocDI::GetListGiftOfVipLevel(42).empty());
}

class VipGiftClaims : public Vip {
protected:
    void SetUp() override {
        StartAsVuro();
        // Followed only after the character has started, so that events from the start do not
        // enter the lists compared below.
        Follow(EventID::Vip::OnCollectGift, "CollectGift");
        Follow(EventID::Inventory::OnNguyenLieuChanged, "NguyenLieu");
        Follow(EventID::Inventory::OnMoneyChanged, "Money");
    }
};

TEST_F(VipGiftClaims, AOneTimeGiftIsClaimedOnceForALevelReached) {
    SetPoints(300);  // VIP 2
    EXPECT_TRUE(VipDI::ReceiveGift(2));
    EXPECT_EQ(MoneyDI::Coin(), 9000);
    EXPECT_EQ(MoneyDI::Ruby(), 40);
    EXPECT_EQ(InventoryDI::GetNguyenLieuAmount("ruong trang bi 1"), 1);
    // Coins and rubies announce themselves separately, then the chest, and CollectGift comes last,
    // when the gift is already in the inventory.
    EXPECT_EQ(events_, (std::vector<std::string>{"Money", "Money", "NguyenLieu", "CollectGift"}));
    EXPECT_EQ(VipDI::GetReceiveStatus(2), ReceiveStatus::Received);

    events_.clear();
    logs_.Clear();
    // Claimed already, not reached, no such level: refused, nothing granted.
    for (int level : {2, 3, 10, -1}) EXPECT_FALSE(VipDI::ReceiveGift(level)) << level;
    EXPECT_TRUE(logs_.Contains("<color=red>Không thể nhận quà VIP 2: đã nhận rồi</color>"));
    EXPECT_TRUE(logs_.Contains("<color=red>Không thể nhận quà VIP 3: chưa đạt cấp VIP này</color>"));
    EXPECT_TRUE(events_.empty());
    EXPECT_EQ(MoneyDI::Coin(), 9000);
    EXPECT_EQ(VipDI::Load().listVipLevelReceivedGift, (std::vector<int>{2}));

    // Lower levels in any order.
    EXPECT_TRUE(VipDI::ReceiveGift(1));
    // 9000 from level 2 plus 5000 from level 1.
    EXPECT_EQ(MoneyDI::Coin(), 14000);
    EXPECT_EQ(VipDI::Load().listVipLevelReceivedGift, (std::vector<int>{2, 1}));
    EXPECT_STREQ(VipDI::kToastReceiveRefused, "Do you want to hack?    :))))");
}

class VipReputationGift : public VipGiftClaims {
protected:
    void SetUp() override {
        // Replaces the gift of level 1 by 200 reputation points, which are added to the VIP
        // points. This has to be packed before the base SetUp starts the character on that data.
        PackGameData(
            "UPDATE vip SET material_gift_json = '[{\"id\": \"diem danh vong\", \"so_luong\": 200}]' WHERE "
            "vip_level = 1;");
        VipGiftClaims::SetUp();
    }
};

TEST_F(VipReputationGift, RaisesTheLevelAtOnceAndKeepsTheClaim) {
    SetPoints(100);
    EXPECT_TRUE(VipDI::ReceiveGift(1));
    VipDM data = VipDI::Load();
    // The payout changes the same document that records the claim: 100 + 200 = 300. A claim that
    // saved a copy loaded before the payout would put 100 back, and a payout that saved an older
    // copy would lose the claim.
    EXPECT_EQ(data.vipPoint, 300);
    EXPECT_EQ(data.listVipLevelReceivedGift, (std::vector<int>{1}));
    EXPECT_EQ(VipDI::GetVIPLevel(), 2);
    EXPECT_EQ(VipDI::GetReceiveStatus(2), ReceiveStatus::CanReceive);
}

TEST_F(VipGiftClaims, TheDailyGiftIsClaimedOncePerCalendarDay) {
    SetPoints(100);  // VIP 1: 1000 coins, 7 energy, 5 rubies
    const int energy = EnergyDI::Energy();
    SetNow(platform::DateTime::FromParts(2025, 3, 14, 23, 59, 0));
    EXPECT_TRUE(BongLocDI::NhanQuaQuyToc(1));
    EXPECT_EQ(BongLocDI::Load().ngayNhanGanNhat, "14-03-2025");
    EXPECT_FALSE(BongLocDI::NhanQuaQuyToc(1));
    EXPECT_FALSE(BongLocDI::NhanQuaQuyToc(2));
    SetNow(platform::DateTime::FromParts(2025, 3, 15, 0, 1, 0));
    events_.clear();
    EXPECT_TRUE(BongLocDI::NhanQuaQuyToc(1));
    // The gift lists energy between coins and rubies, yet both money events come before the
    // inventory event.
    EXPECT_EQ(events_, (std::vector<std::string>{"Money", "Money", "NguyenLieu"}));
    EXPECT_EQ(BongLocDI::Load().ngayNhanGanNhat, "15-03-2025");
    EXPECT_EQ(MoneyDI::Coin(), 2000);
    EXPECT_EQ(MoneyDI::Ruby(), 10);
    // Two claims on two dates: 2 x 7 energy, like the 2 x 1000 coins and 2 x 5 rubies above.
    EXPECT_EQ(EnergyDI::Energy(), energy + 14);
}

}  // namespace
