// Achievements: the listing with each row's current milestone, progress over the all-time counters and
// the special rules, claims one milestone after the other, and the red dot.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

#include "foundation/events/EventDispatcher.h"
#include "foundation/events/EventID.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "progress/adventure/AdventureLevelDI.h"
#include "progress/inventory/MoneyDI.h"
#include "progress/missions/AchievementDI.h"
#include "progress/missions/Achievement_DotNotify.h"
#include "progress/missions/DailyMissionDI.h"
#include "progress/useraction/UserActionHistoryDI.h"
#include "progress/vip/VipDI.h"
#include "tests/progress/ProgressTest.h"

using Kovalt::QueryRow;
using thornvale::test::ProgressTest;

namespace {

class Achievement : public ProgressTest {
protected:
    // Keys the listing by id so that a test can pick one row. The listing's order is lost here,
    // and a repeated id would keep only its first row.
    static std::map<std::string, QueryRow> Listing() {
        std::map<std::string, QueryRow> rows;
        for (const auto& row : AchievementDI::GetAchievementData()) rows.emplace(row["id"].AsText(), row);
        return rows;
    }
    // Replaces the whole saved list with this one entry, so the other achievements have no saved
    // milestone afterwards. The index is stored unchecked, which lets a test place an achievement
    // past its last milestone.
    static void SetIndex(const std::string& id, int moc) {
        AchievementDM data = AchievementDI::Load();
        data.listAchievement = {Achievement_E(id)};
        data.listAchievement[0].mocHienTai = moc;
        AchievementDI::Save(data);
    }
};

TEST_F(Achievement, AFreshSaveListsEveryAchievementAtItsFirstMilestone) {
    auto table = AchievementDI::GetAchievementData();
    // Stops before the rows are indexed. There are 18 rows although the ids run up to achie_18,
    // because the game data has no achie_13; for the same reason position 17 of the saved list
    // below is achie_18.
    ASSERT_EQ(table.RowCount(), 18u);
    EXPECT_EQ(table[0]["id"].AsText(), "achie_0");
    EXPECT_EQ(table[0]["key_name"].AsText(), "achie_0");
    for (const auto& row : table) {
        EXPECT_EQ(row["status"].AsText(), "non-max") << row["id"].AsText();
        EXPECT_EQ(row["moc_hien_tai"].AsInt64(), 0);
        EXPECT_EQ(row["tien_do"].AsInt64(), 0);
    }
    EXPECT_EQ(table[1]["request"].AsInt64(), 50);
    EXPECT_EQ(table[1]["diamond"].AsInt64(), 10);
    AchievementDM data = AchievementDI::Load();
    ASSERT_EQ(data.listAchievement.size(), 18u);
    EXPECT_EQ(data.listAchievement[17].id, "achie_18");
    // Progress is 0 everywhere and each first milestone asks for more, so nothing can be claimed
    // yet.
    EXPECT_FALSE(AchievementDI::IsHasGiftCanReceive());
}

TEST_F(Achievement, AMilestoneReachedIsClaimedOnceAndTheNextOneShows) {
    UserActionHistoryDI::PlusValue("chien thang/phieu luu", 1);  // achie_0: 1 for 10 rubies, then 10 for 20
    EXPECT_TRUE(AchievementDI::IsHasGiftCanReceive());
    EXPECT_EQ(AchievementDI::GetRubyOfAchievement("achie_0", 0), 10);

    // Milestones are claimed strictly in order. Index 1 is refused while 0 is open, and the
    // refusal must not move the current milestone.
    EXPECT_FALSE(AchievementDI::NhanQuaMoc("achie_0", 1));  // not the current milestone
    EXPECT_TRUE(AchievementDI::NhanQuaMoc("achie_0", 0));
    EXPECT_EQ(MoneyDI::Ruby(), 10);
    // The reward also goes into the all-time ruby counter, which achievements can be built on.
    EXPECT_EQ(UserActionHistoryDI::GetValue("thu thap/kim cuong"), 10);
    EXPECT_EQ(AchievementDI::GetAchievement("achie_0").mocHienTai, 1);
    // After the claim the current milestone is 1, so asking for 0 again is refused. This is what
    // prevents a double payment.
    EXPECT_FALSE(AchievementDI::NhanQuaMoc("achie_0", 0));
    EXPECT_FALSE(AchievementDI::NhanQuaMoc("achie_0", 1));  // 1 of 10: not reached
    EXPECT_EQ(MoneyDI::Ruby(), 10);

    // The row now describes the second milestone, 10 wins for 20 rubies. Progress stays at 1,
    // because a claim uses up nothing: the counter runs on across milestones.
    QueryRow row = Listing().at("achie_0");
    EXPECT_EQ(row["moc_hien_tai"].AsInt64(), 1);
    EXPECT_EQ(row["request"].AsInt64(), 10);
    EXPECT_EQ(row["diamond"].AsInt64(), 20);
    EXPECT_EQ(row["tien_do"].AsInt64(), 1);
    EXPECT_FALSE(AchievementDI::IsHasGiftCanReceive());
    // Achievements never start again with the day.
    DailyMissionDI::ResetNewDay();
    EXPECT_EQ(AchievementDI::GetTienDo("achie_0"), 1);
}

TEST_F(Achievement, AnAchievementPastItsLastMilestoneIsMax) {
    // With milestones 0 to 3, an index of 4 is what remains after the last claim.
    SetIndex("achie_2", 4);  // achie_2 has milestones 0 to 3
    UserActionHistoryDI::PlusValue("giet/boss", 100);
    QueryRow row = Listing().at("achie_2");
    EXPECT_EQ(row["status"].AsText(), "max");
    EXPECT_EQ(row["moc_hien_tai"].AsInt64(), 4);
    // No milestone row exists at this index, so progress, request and reward are null. Code that
    // shows the row has to look at the status before reading them as numbers.
    EXPECT_TRUE(row["tien_do"].IsNull());
    EXPECT_TRUE(row["request"].IsNull());
    EXPECT_TRUE(row["diamond"].IsNull());
    EXPECT_FALSE(AchievementDI::NhanQuaMoc("achie_2", 4));
    // The same missing milestone throws here, while GetDataOfMoc below returns false and leaves
    // request at the -1 it was given.
    EXPECT_THROW(AchievementDI::GetRubyOfAchievement("achie_2", 4), std::runtime_error);
    int request = -1, diamond = -1;
    EXPECT_FALSE(AchievementDI::GetDataOfMoc("achie_2", 4, request, diamond));
    EXPECT_EQ(request, -1);
    // An id is a value, never SQL.
    EXPECT_FALSE(AchievementDI::GetDataOfMoc("achie_2' OR '1'='1", 0, request, diamond));
    // An unknown id is an error and not a progress of 0, so a misspelled id can't pass as an
    // unstarted achievement.
    EXPECT_THROW(AchievementDI::GetTienDo("achie_99"), std::runtime_error);
}

TEST_F(Achievement, SpecialAchievementsFollowTheirOwnSources) {
    // The seconds add up from row to row: 3599 gives 0 full hours, one more makes 3600 and 1 hour,
    // and 14400 more make 18000 and 5 hours. Part hours are dropped.
    struct {
        double onlineSeconds;
        int hours;
    } online[] = {{3599, 0}, {1, 1}, {3600 * 4, 5}};
    for (const auto& c : online) {
        UserActionHistoryDI::PlusValue("online", c.onlineSeconds);
        EXPECT_EQ(AchievementDI::GetTienDo("achie_17"), c.hours);
    }
    // achie_7 counts the stars of the adventure results, and achie_18 the VIP level, whatever their
    // counters say.
    UserActionHistoryDI::PlusValue("dat so sao", 500);
    // The counter of 500 is ignored, because no adventure result has been stored yet.
    EXPECT_EQ(AchievementDI::GetTienDo("achie_7"), 0);
    AdventureLevelDI::SetStarReached(0, 0, 9);
    AdventureLevelDI::SetStarReached(0, 1, 3);
    AdventureLevelDI::SetStarReached(1, 0, 5);
    // The stars of all stored results are summed over both first arguments: 9 + 3 + 5 = 17, which
    // is enough for the first milestone of 15.
    EXPECT_EQ(AchievementDI::GetTienDo("achie_7"), 17);
    EXPECT_TRUE(AchievementDI::NhanQuaMoc("achie_7", 0));  // 15 stars for 20 rubies
    UserActionHistoryDI::PlusValue("dat tuoc vi", 50);
    EXPECT_EQ(AchievementDI::GetTienDo("achie_18"), 0);
    VipDI::PlusVIPPoint(300);
    // 300 points make VIP 2, and that level is the progress; the 50 in the counter plays no part.
    EXPECT_EQ(AchievementDI::GetTienDo("achie_18"), 2);
    EXPECT_TRUE(AchievementDI::NhanQuaMoc("achie_18", 0));
}

TEST_F(Achievement, TheAchievementWithoutARuleIsListedButNeverClaimable) {
    PackGameData(
        "INSERT INTO achievement (id, \"index\", actionID_json, key_name, key_mo_ta) VALUES "
        "('achie_13', 18, '[\"giet/monster\"]', 'achie_13', 'achie_13');"
        "INSERT INTO achievement_landmark (achievement_id, \"index\", request, diamond) VALUES "
        "('achie_13', 0, 1, 10), ('achie_13', 1, 5, 20);");
    // Ten kills would pass the first milestone's request of 1 if the counter were summed, so the
    // zeros below show that it is not.
    UserActionHistoryDI::PlusValue("giet/monster", 10);
    // The row must still be listed in full, with its request, so that an id without a rule does
    // not break the listing for the others.
    QueryRow row = Listing().at("achie_13");
    EXPECT_EQ(row["status"].AsText(), "non-max");
    EXPECT_EQ(row["tien_do"].AsInt64(), 0);
    EXPECT_EQ(AchievementDI::GetTienDo("achie_13"), 0);
    EXPECT_EQ(row["request"].AsInt64(), 1);
    // Its counter is not summed: nothing makes it claimable.
    EXPECT_FALSE(AchievementDI::IsHasGiftCanReceive());
    EXPECT_FALSE(AchievementDI::NhanQuaMoc("achie_13", 0));
    EXPECT_EQ(MoneyDI::Ruby(), 0);
}

TEST_F(Achievement, ARefusedRubyGrantLeavesTheMilestoneOpen) {
    // A negative reward is one the ruby grant refuses. The win below reaches the milestone, so the
    // grant is the only thing left that can make the claim fail.
    PackGameData(
        "UPDATE achievement_landmark SET diamond = -5 WHERE achievement_id = 'achie_0' AND \"index\" = 0;");
    UserActionHistoryDI::PlusValue("chien thang/phieu luu", 1);
    EXPECT_FALSE(AchievementDI::NhanQuaMoc("achie_0", 0));
    // The milestone moves only after the grant succeeds. Moving it first would lose the reward for
    // good.
    EXPECT_EQ(AchievementDI::GetAchievement("achie_0").mocHienTai, 0);
    EXPECT_EQ(MoneyDI::Ruby(), 0);
}

TEST_F(Achievement, TheRedDotFollowsTheCounters) {
    auto* button = GetWorld().CreateGameObject("Achievements");
    auto* dot = GetWorld().CreateGameObject("Dot", button);
    button->AddComponent<Achievement_DotNotify>()->m_dot = dot;
    GetWorld().RunFrames(1);
    EXPECT_FALSE(dot->ActiveSelf());
    UserActionHistoryDI::PlusValue("giet/boss", 1);  // achie_2: 1 for 20 rubies
    // No frame runs after the counter changes, so the dot follows the event directly.
    EXPECT_TRUE(dot->ActiveSelf());
    // One boss is enough for the first milestone but not for the next, so after this claim nothing
    // is left to collect.
    ASSERT_TRUE(AchievementDI::NhanQuaMoc("achie_2", 0));
    EXPECT_FALSE(dot->ActiveSelf());  // refreshed by the ruby counter of the grant
    GetWorld().Destroy(*button);
    // The frame lets the destruction finish before the listeners are counted.
    GetWorld().RunFrames(1);
    // A listener left behind would be called on a component that no longer exists at the next
    // counter change. Zero also means that nothing else in this test listens to the event.
    EXPECT_EQ(EventDispatcher::Instance().ListenerCount(EventID::UserData::OnUserActionHistoryChanged), 0);
}

}  // namespace
