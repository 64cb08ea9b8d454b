// Skills, their slots and skill points, and what the skill screen does with them.
#include <gtest/gtest.h>

#include "foundation/events/EventID.h"
#include "progress/common/ProgressStore.h"
#include "progress/inventory/MoneyDI.h"
#include "progress/skill/CharacterSkillDI.h"
#include "progress/skill/CharacterSkillEquipDI.h"
#include "progress/skill/CharacterSkillPointDI.h"
#include "progress/skill/SkillTraining.h"
#include "storage/datasystem/GameData.h"
#include "storage/db/SqliteError.h"
#include "tests/progress/ProgressTest.h"

using thornvale::test::ProgressTest;

namespace {

// Sets up the tests for unlocking skills, resetting them, levelling them, slotting them and
// counting their points. Each test starts as the character vuro, changes progress through the DI
// classes or SkillTraining, then reads the stored state back and compares it. Give writes a level
// straight into the skill's row so that a test can start at any level without spending points,
// while LevelOf and Slots read the state afresh at each call. The derived fixtures group the
// cases, and the one for resets changes the level costs before the character starts.
class SkillFixture : public ProgressTest {
protected:
    void SetUp() override { StartAsVuro(); }
    // Unlocks the skill and raises it to the level without paying.
    static void Give(const std::string& skillID, int level) {
        // UnlockSkill returns false for a skill that is already unlocked, so the assertion would
        // fail without this check. A failed ASSERT here leaves only Give; the calling test carries
        // on.
        if (!CharacterSkillDI::IsSkillUnlocked(skillID)) {
            ASSERT_TRUE(CharacterSkillDI::UnlockSkill(skillID));
        }
        // Fetched after the unlock, because there is no row to edit before it. The level has to be
        // set in the data before SetData hands it to the row, and Commit comes last. Nothing here
        // checks the level against the skill's maximum.
        auto data = CharacterSkillDI::GetCharacterSkillDataUnlocked(skillID);
        data->level = level;
        data->rowUR->SetData(*data);
        ASSERT_TRUE(data->rowUR->Commit());
    }
    // A locked skill reads as 0. An unlocked one starts at level 1, so 0 can stand for "not
    // unlocked" in the test tables.
    static int LevelOf(const std::string& skillID) {
        auto data = CharacterSkillDI::GetCharacterSkillDataUnlocked(skillID);
        return data ? data->level : 0;
    }
    // Pairs of skill id and slot index, in the order of the stored list and not sorted by slot, so
    // comparisons must list them in that order.
    static std::vector<StringIntPair> Slots() { return CharacterSkillEquipDI::GetListSkillEquipped("vuro"); }
};

// ---------------------------------------------------------------- the catalogue and unlocking

class Skills : public SkillFixture {};

TEST_F(Skills, OnlyTheCharactersOwnLockedSkillsUnlock) {
    // skill_2 belongs to vuro, as the unlock further down shows, so the refusal comes from the
    // owner and not from an unknown id.
    EXPECT_FALSE(CharacterSkillDI::UnlockSkill("mira", "skill_2"));
    EXPECT_TRUE(logs_.Contains("<color=red>Nhân vật mira không có skill skill_2</color>"));
    EXPECT_FALSE(CharacterSkillDI::UnlockSkill("skill_99"));
    // A refused unlock must not leave a row behind for the other character.
    EXPECT_TRUE(ProgressStore::GetRows("mira/Character Skill").empty());

    EXPECT_TRUE(CharacterSkillDI::UnlockSkill("skill_2"));
    EXPECT_FALSE(CharacterSkillDI::UnlockSkill("skill_2"));
    EXPECT_TRUE(logs_.Contains("<color=red>Skill skill_2 đã unlock rồi</color>"));
    // The stored text is compared exactly, so renaming, adding or reordering a field of the saved
    // skill breaks this line.
    EXPECT_EQ(ProgressStore::GetRow("vuro/Character Skill", "skill_2")->dataJson,
              R"({"id":"skill_2","level":1})");
}

TEST_F(Skills, TheCatalogueInRanksLevelsAndRanges) {
    EXPECT_EQ(CharacterSkillDI::GetNumberRank("vuro"), 3);
    std::vector<std::string> rankTwo;
    for (const CharacterSkillRow& row : CharacterSkillDI::GetListSkill("vuro", 2)) rankTwo.push_back(row.id);
    EXPECT_EQ(rankTwo, (std::vector<std::string>{"skill_5", "skill_6", "skill_7", "skill_8"}));
    CharacterSkillRow basic = CharacterSkillRow::GetCharacterSkillRow("skill_1");
    EXPECT_TRUE(basic.IsBasicAttack());
    EXPECT_EQ(basic.levelNhanVatYeuCau, 1);
    EXPECT_THROW(CharacterSkillRow::GetCharacterSkillRow("skill_99"), std::runtime_error);

    // Level 10 is the last one for skill_2: 9 can still rise, 10 cannot, and asking for the row of
    // level 11 below throws.
    EXPECT_FALSE(CharacterSkillDI::IsMaxLevel("skill_2", 9));
    EXPECT_TRUE(CharacterSkillDI::IsMaxLevel("skill_2", 10));
    // The total runs from level 1 up to and including the given level, so four levels cost 1 + 1 +
    // 1 + 2 = 5 points.
    EXPECT_EQ(CharacterSkillDI::GetTongDiemKyNangCan("skill_2", 4), 1 + 1 + 1 + 2);
    EXPECT_THROW(CharacterSkillDI::GetTongDiemKyNangCan("skill_99", 4), Kovalt::AbsentValueError);
    // Both ends of the range count, so 5 to 5 still finds skill_3. Bounds in reverse order give an
    // empty list, not an error.
    EXPECT_EQ(CharacterSkillDI::GetListSkillInRange(5, 5), (std::vector<std::string>{"skill_3"}));
    EXPECT_TRUE(CharacterSkillDI::GetListSkillInRange(6, 5).empty());

    CharacterSkillLevelRow level = CharacterSkillLevelRow::GetSkillLevelRow("skill_2", 3);
    AttributeDict parameters = level.GetParameters();
    EXPECT_EQ(parameters.begin()->first, "cooldown");
    EXPECT_EQ(parameters.at("cooldown"), 11);
    EXPECT_EQ(parameters.at("damage"), 190);
    EXPECT_THROW(CharacterSkillLevelRow::GetSkillLevelRow("skill_2", 11), std::runtime_error);
}

TEST_F(Skills, UseWaysReadInAnyCaseButOnlyTheExactTextIsTheBasicAttack) {
    EXPECT_EQ(SkillUseWayExtension::FromString("Basic Attack"), SkillUseWay::BasicAttack);
    EXPECT_EQ(SkillUseWayExtension::FromString("PROACTIVE"), SkillUseWay::Proactive);
    EXPECT_EQ(SkillUseWayExtension::FromString("unlock"), SkillUseWay::Unlock);
    EXPECT_EQ(SkillUseWayExtension::FromString("passive"), SkillUseWay::Passive);
    // An unknown text gives Null and a log line instead of an exception. The logged word is in
    // lower case because the text is folded before it is matched.
    EXPECT_EQ(SkillUseWayExtension::FromString("Charge"), SkillUseWay::Null);
    EXPECT_TRUE(logs_.Contains("<color=red>chưa code use way này: charge</color>"));

    // Changes only the letter case of the stored use way. GetUseWay still parses it as the basic
    // attack, while IsBasicAttack compares the raw text and now says no.
    DataSystem::GameData().SetData(
        "UPDATE character_skill SET use_way = 'Basic Attack' WHERE id = 'skill_1'");
    EXPECT_EQ(CharacterSkillDI::GetUseWay("skill_1"), SkillUseWay::BasicAttack);
    EXPECT_FALSE(CharacterSkillRow::GetCharacterSkillRow("skill_1").IsBasicAttack());
}

TEST_F(Skills, TheUnlockedListIsReadWhenItIsStepped) {
    // Taken before skill_3 is unlocked, yet the loop below finds skill_3: the rows are read during
    // iteration, not at this call. Code that needs a fixed snapshot has to copy the list first.
    auto unlocked = CharacterSkillDI::GetListCharacterSkillDataUnlocked("vuro");
    ASSERT_TRUE(CharacterSkillDI::UnlockSkill("skill_3"));
    std::vector<std::string> ids;
    for (const CharacterSkillData& data : unlocked) {
        ids.push_back(data.id);
        EXPECT_TRUE(data.rowUR);
    }
    // skill_1 is there without any unlock in this test, since the character starts with it.
    EXPECT_EQ(ids, (std::vector<std::string>{"skill_1", "skill_3"}));
    EXPECT_EQ(unlocked.ToList()[1].GetUseWay(), SkillUseWay::Unlock);
    EXPECT_EQ(unlocked.ToList()[1].GetSkillLevelData().parametersJson, R"({"kinhnghiem": 5.0})");
}

// ---------------------------------------------------------------- resets

class SkillResets : public SkillFixture {
protected:
    // In SQLite a comparison yields 0 or 1, so level - 1 + (level > 1) gives 0 + 0 = 0 for level
    // 1, 1 + 1 = 2 for level 2 and 2 + 1 = 3 for level 3.
    void SetUp() override {
        // skill_2's levels cost 0, 2, 3; skill_4's 1, 2, 3; the basic attack's first level costs 1.
        PackGameData(
            "UPDATE character_skill_level SET diem_ky_nang_can = level - 1 + (level > 1) WHERE skill_id = "
            "'skill_2';"
            "UPDATE character_skill_level SET diem_ky_nang_can = level WHERE skill_id IN ('skill_4', "
            "'skill_1');");
        // Runs after the costs are changed, so the character starts on the altered game data.
        SkillFixture::SetUp();
    }
};

TEST_F(SkillResets, ASkillWhoseFirstLevelIsFreeGoesBackToLevelOne) {
    ASSERT_EQ(CharacterSkillDI::GetTongDiemKyNangCan("skill_2", 3), 5);
    Give("skill_2", 3);
    EXPECT_EQ(CharacterSkillDI::GetTongDiemKyNangDaDungDeNangCap("skill_2"), 5);
    // Asked before the reset, because the refund depends on the level reached: 0 + 2 + 3 = 5.
    EXPECT_EQ(SkillTraining::GetDiemKyNangHoanLai("skill_2"), 5);
    // The return value is 0 although 5 points are refundable, so it cannot serve as the refund in
    // this case. The screen's reset reports 5 for the same skill and level.
    EXPECT_EQ(CharacterSkillDI::TayDiemKyNang("skill_2"), 0);
    EXPECT_EQ(LevelOf("skill_2"), 1);
}

TEST_F(SkillResets, ASkillWhoseFirstLevelCostsIsLockedAgain) {
    Give("skill_4", 3);
    EXPECT_EQ(SkillTraining::GetDiemKyNangHoanLai("skill_4"), 6);
    // With a first level that costs points, all of 1 + 2 + 3 = 6 comes back and the skill is
    // locked. A second reset then finds nothing to undo, returns 0 and logs the refusal.
    EXPECT_EQ(CharacterSkillDI::TayDiemKyNang("skill_4"), 6);
    EXPECT_FALSE(CharacterSkillDI::IsSkillUnlocked("skill_4"));
    EXPECT_EQ(CharacterSkillDI::TayDiemKyNang("skill_4"), 0);
    EXPECT_TRUE(logs_.Contains("<color=red>Skill chưa unlock</color>"));
}

TEST_F(SkillResets, TheBasicAttackIsNeverLockedAndItsFirstLevelIsNotRefunded) {
    Give("skill_1", 3);
    // Level 1 is kept, so its cost of 1 is left out and only levels 2 and 3 are refunded.
    EXPECT_EQ(SkillTraining::GetDiemKyNangHoanLai("skill_1"), 2 + 3);
    CharacterSkillDI::TayDiemKyNang("skill_1");
    EXPECT_EQ(LevelOf("skill_1"), 1);
    EXPECT_EQ(CharacterSkillEquipDI::Load("vuro").basicAttack, "skill_1");
}

TEST_F(SkillResets, TheScreensResetPaysRefundsAndUnslots) {
    Give("skill_2", 3);
    ASSERT_TRUE(CharacterSkillEquipDI::EquipSkill("skill_2", 1));
    MoneyDI::PlusRuby(60);

    // Starts at -1 so that a refund actually written, even 0, can be told from one never set.
    int refund = -1;
    EXPECT_EQ(SkillTraining::TayDiemKyNang("skill_2", 50, MoneyType::Ruby, &refund),
              SkillResetResult::Success);
    EXPECT_EQ(refund, 5);
    EXPECT_EQ(CharacterSkillPointDI::GetSkillPointChuaCong(), 5);
    EXPECT_EQ(LevelOf("skill_2"), 1);
    // The skill loses its slot even though it stays unlocked at level 1.
    EXPECT_TRUE(Slots().empty());
    EXPECT_EQ(MoneyDI::Ruby(), 10);

    // Not enough rubies the second time: nothing changes.
    Give("skill_2", 2);
    // Only 10 of the 60 rubies are left against a price of 50. The refund is set to 0, not left at
    // the earlier 5.
    EXPECT_EQ(SkillTraining::TayDiemKyNang("skill_2", 50, MoneyType::Ruby, &refund),
              SkillResetResult::PaymentFailed);
    EXPECT_EQ(refund, 0);
    EXPECT_EQ(LevelOf("skill_2"), 2);
    EXPECT_EQ(CharacterSkillPointDI::GetSkillPointChuaCong(), 5);
    // The 10 rubies would not cover this price either, yet the answer is Locked, so the lock is
    // checked before the payment. The refund argument may be left out.
    EXPECT_EQ(SkillTraining::TayDiemKyNang("skill_6", 50, MoneyType::Ruby), SkillResetResult::Locked);
}

// ---------------------------------------------------------------- levelling on the screen

class SkillTrainingLevelUp : public SkillFixture {};

TEST_F(SkillTrainingLevelUp, TheFirstLevelUnlocksAndSlotsAnActiveSkillWhileASlotIsFree) {
    SetLevel(20);
    CharacterSkillPointDI::PlusSkillPointChuaCong(20);
    for (const char* skill : {"skill_2", "skill_4", "skill_6"})
        ASSERT_EQ(SkillTraining::NangCap(skill), SkillNangCapResult::Success) << skill;
    // A stat skill unlocks without a slot.
    ASSERT_EQ(SkillTraining::NangCap("skill_3"), SkillNangCapResult::Success);
    // skill_3 was unlocked just before this and used up no slot, so skill_8 still gets the last
    // one, index 3.
    ASSERT_EQ(SkillTraining::NangCap("skill_8"), SkillNangCapResult::Success);
    EXPECT_EQ(Slots(),
              (std::vector<StringIntPair>{{"skill_2", 0}, {"skill_4", 1}, {"skill_6", 2}, {"skill_8", 3}}));

    SetLevel(25);
    ASSERT_EQ(SkillTraining::NangCap("skill_10"), SkillNangCapResult::Success);
    EXPECT_TRUE(CharacterSkillDI::IsSkillUnlocked("skill_10"));
    EXPECT_EQ(Slots().size(), 4u);  // all four slots held: it stays unslotted

    ASSERT_EQ(SkillTraining::NangCap("skill_2"), SkillNangCapResult::Success);
    EXPECT_EQ(LevelOf("skill_2"), 2);
    // The five unlocks cost 7, skill_10 costs 3 and the second level of skill_2 costs 1, which
    // leaves 9 of the 20 points.
    EXPECT_EQ(CharacterSkillPointDI::GetSkillPointChuaCong(), 20 - (1 + 1 + 2 + 1 + 2) - 3 - 1);
}

// Each case fails for one reason and then checks that points and level are as they were. The cases
// share one character, so their order matters: skill_2 must be tried while locked before a later
// case raises it to 10.
TEST_F(SkillTrainingLevelUp, RefusalsChangeNothing) {
    struct {
        const char* skill;
        int characterLevel, points, skillLevel;
        SkillNangCapResult result;
    } cases[] = {
        {"skill_2", 2, 0, 0, SkillNangCapResult::NotEnoughSkillPoint},
        {"skill_4", 7, 5, 0, SkillNangCapResult::LevelTooLow},  // skill_4 opens at level 8
        {"skill_2", 30, 5, 10, SkillNangCapResult::MaxLevel},
        {"skill_99", 30, 5, 0, SkillNangCapResult::NotOwned},
    };
    for (const auto& c : cases) {
        SetLevel(c.characterLevel);
        // Empties the points left by the previous case, so that the count afterwards is exactly
        // this case's own.
        CharacterSkillPointDI::MinusSkillPoint(CharacterSkillPointDI::GetSkillPointChuaCong());
        CharacterSkillPointDI::PlusSkillPointChuaCong(c.points);
        if (c.skillLevel > 0) Give(c.skill, c.skillLevel);
        EXPECT_EQ(SkillTraining::NangCap(c.skill), c.result) << c.skill;
        EXPECT_EQ(CharacterSkillPointDI::GetSkillPointChuaCong(), c.points) << c.skill;
        EXPECT_EQ(LevelOf(c.skill), c.skillLevel) << c.skill;
    }
    // Give unlocked skill_2 along the way, so this also shows that UnlockSkill alone takes no
    // slot; NangCap does the slotting.
    EXPECT_TRUE(Slots().empty());
}

// ---------------------------------------------------------------- slots

class SkillSlots : public SkillFixture {};

// Needs no character, since the search works only on the list passed in. The order of the pairs
// does not matter: slots 2, 0, 1 leave 3 free. With 0 to 3 all used the result is 4, an index that
// EquipSkill refuses, so callers must check for a full list.
TEST(SkillSlotIndex, TheLowestFreeSlot) {
    struct {
        std::vector<int> used;
        int free;
    } cases[] = {{{}, 0}, {{0, 2}, 1}, {{1, 2}, 0}, {{2, 0, 1}, 3}, {{3, 1, 0}, 2}, {{0, 1, 2, 3}, 4}};
    for (const auto& c : cases) {
        std::vector<StringIntPair> list;
        for (int slot : c.used) list.emplace_back("skill_" + std::to_string(slot), slot);
        EXPECT_EQ(CharacterSkillEquipDI::FindIndexEmpty(list), c.free) << ::testing::PrintToString(c.used);
    }
}

TEST_F(SkillSlots, TheSlotScreensSaveAndTheNextUnlockFillTheGap) {
    CharacterSkillEquipDI::UnEquipAllSkill();
    ASSERT_TRUE(CharacterSkillEquipDI::EquipSkill("skill_2", 0));
    ASSERT_TRUE(CharacterSkillEquipDI::EquipSkill("skill_4", 2));
    // Without a slot argument the lowest free one is taken: 0 and 2 are held, so skill_6 gets 1.
    // Its pair goes to the end of the list, not between the other two.
    ASSERT_TRUE(CharacterSkillEquipDI::EquipSkill("skill_6"));
    EXPECT_EQ(Slots(), (std::vector<StringIntPair>{{"skill_2", 0}, {"skill_4", 2}, {"skill_6", 1}}));
    // A held slot gets the new skill in its pair's place.
    ASSERT_TRUE(CharacterSkillEquipDI::EquipSkill("skill_8", 2));
    EXPECT_EQ(Slots(), (std::vector<StringIntPair>{{"skill_2", 0}, {"skill_8", 2}, {"skill_6", 1}}));
    // Valid slots are 0 to 3. An index just outside either end is refused and the three pairs
    // stay.
    EXPECT_FALSE(CharacterSkillEquipDI::EquipSkill("skill_10", 4));
    EXPECT_FALSE(CharacterSkillEquipDI::EquipSkill("skill_10", -1));
    EXPECT_EQ(Slots().size(), 3u);
}

TEST_F(SkillSlots, FourSlottedSkillsRefuseEveryFurtherEquip) {
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(CharacterSkillEquipDI::EquipSkill("skill_" + std::to_string(2 * i + 2)));
    EXPECT_TRUE(CharacterSkillEquipDI::IsLimited());
    // Drops earlier messages, so the limit message found below must come from the two refused
    // calls.
    logs_.Clear();
    EXPECT_FALSE(CharacterSkillEquipDI::EquipSkill("skill_1"));
    // Naming a held slot does not help once four skills are slotted: the limit refuses a
    // replacement too, whereas with fewer slotted it would take the pair's place.
    EXPECT_FALSE(CharacterSkillEquipDI::EquipSkill("skill_10", 0));
    EXPECT_TRUE(logs_.Contains("<color=red>Đã đạt giới hạn trang bị</color>"));
    EXPECT_EQ(Slots()[0].key, "skill_2");
}

TEST_F(SkillSlots, UnslottingRemovesEveryPairOfTheSkillButNeverTheBasicAttack) {
    ASSERT_TRUE(CharacterSkillEquipDI::EquipSkill("skill_2", 0));
    ASSERT_TRUE(CharacterSkillEquipDI::EquipSkill("skill_4", 1));
    // Equipping a skill again adds a second pair and does not move the first, so skill_2 now holds
    // slots 0 and 3. Unslotting must therefore go through the whole list and not stop at the first
    // match.
    ASSERT_TRUE(CharacterSkillEquipDI::EquipSkill("skill_2", 3));
    CharacterSkillEquipDI::UnEquipSkill("skill_2");
    EXPECT_EQ(Slots(), (std::vector<StringIntPair>{{"skill_4", 1}}));
    CharacterSkillEquipDI::UnEquipSkill("skill_1");
    CharacterSkillEquipDI::UnEquipAllSkill();
    EXPECT_TRUE(Slots().empty());
    // The basic attack is kept in a field of its own, apart from the slot list, so clearing the
    // slots leaves it in place.
    EXPECT_EQ(CharacterSkillEquipDI::Load("vuro").basicAttack, "skill_1");
}

// ---------------------------------------------------------------- points

class SkillPoints : public SkillFixture {};

// The levels are chosen on both sides of each step, where an off-by-one would show: 19 still
// grants 1 point and 20 already grants 2.
TEST_F(SkillPoints, EachLevelBandGrantsItsPoints) {
    struct {
        int level, points;
    } cases[] = {{1, 1}, {19, 1}, {20, 2}, {49, 2}, {50, 3}, {99, 3}, {100, 4}};
    for (auto& c : cases)
        EXPECT_EQ(CharacterSkillPointDI::GetDiemKyNangCuaLevel(c.level), c.points) << c.level;
    EXPECT_TRUE(logs_.Contains("chưa code level này"));
}

TEST_F(SkillPoints, BuyingWithinTheLimitAndPaying) {
    Follow(EventID::Inventory::OnSkillPointChanged, "SkillPoint");
    SetLevel(5);
    EXPECT_EQ(CharacterSkillPointDI::GioiHanMua(), 10);
    // Points bought and points unspent are separate counts. Raising the bought count does not hand
    // out points, so a purchase needs both calls.
    CharacterSkillPointDI::PlusDiemSkillDaMua("vuro", 5);
    CharacterSkillPointDI::PlusSkillPointChuaCong(5);
    CharacterSkillPointDM data = CharacterSkillPointDI::GetCharacterSkillPointDM();
    EXPECT_EQ(data.diemSkillChuaCong, 5);
    EXPECT_EQ(data.diemSkillDaMua, 5);
    EXPECT_FALSE(CharacterSkillPointDI::IsBuyLimited());
    CharacterSkillPointDI::PlusDiemSkillDaMua("vuro", 5);
    // Reaching the limit counts as limited: 5 of 10 still allows buying, 10 of 10 does not.
    EXPECT_TRUE(CharacterSkillPointDI::IsBuyLimited());

    EXPECT_FALSE(CharacterSkillPointDI::MinusSkillPoint(6));
    // A negative amount is refused, as it would otherwise raise the count. Adding -1 further down
    // is ignored for the same reason, and the count stays at 0.
    EXPECT_FALSE(CharacterSkillPointDI::MinusSkillPoint(-2));
    EXPECT_TRUE(CharacterSkillPointDI::MinusSkillPoint(5));
    EXPECT_EQ(CharacterSkillPointDI::GetSkillPointChuaCong(), 0);
    CharacterSkillPointDI::PlusSkillPointChuaCong(-1);
    EXPECT_EQ(CharacterSkillPointDI::GetSkillPointChuaCong(), 0);
    // Seven calls try to change a count but only two events arrive, matching the two moves of the
    // unspent points, from 0 to 5 and back to 0.
    EXPECT_EQ(events_, (std::vector<std::string>{"SkillPoint", "SkillPoint"}));
}

}  // namespace
