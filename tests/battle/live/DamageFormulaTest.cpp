// The damage formula, one request against one receiver.
#include <gtest/gtest.h>

#include <string>

#include "battle/live/DamageExtension.h"
#include "tests/battle/BattleTest.h"

namespace {

using thornvale::test::BattleTest;
using thornvale::test::FighterSpec;

// Checks the damage arithmetic without applying it: a request is made from a sender and handed to
// CalulateDamage with a receiver, and the result is compared field by field. The table covers the
// order of reductions, defence, bonuses and crits. The later tests cover which copy of the
// sender's stats is read, and how CritDamage uses the world's random generator. Requests set
// notCrit or definitelyCrit wherever a random crit could blur the expected numbers.
struct FormulaCase {
    const char* name;
    AttributeDictionary sender;
    AttributeDictionary receiver;
    LiveObjectType receiverType;
    float physic, magic;
    bool definitelyCrit, notCrit;
    float expectPhysic, expectMagic;
    bool expectCrit;
    float expectLifeSteal;
};

class DamageFormula : public BattleTest, public ::testing::WithParamInterface<FormulaCase> {};

TEST_P(DamageFormula, Computes) {
    const FormulaCase& c = GetParam();
    auto sender = MakeFighter({"sender", LiveObjectType::Character, c.sender});
    auto receiver = MakeFighter({"receiver", c.receiverType, c.receiver});
    // The request's damages come from the row, so a sender needs only the stats that change the
    // outcome, and an empty dictionary is enough for plain cases.
    DamageInfo info = DamageExtension::GenerateDamageInfo(sender.root, sender.attributes, c.physic, c.magic);
    // Both flags may be set in one row; notCrit then wins, even with a crit rate of 1.
    info.definitelyCrit = c.definitelyCrit;
    info.notCrit = c.notCrit;
    // The same 3 is expected back in every row, so defence, full reduction, kind bonuses and crits
    // must all leave true damage alone.
    info.trueDamage = 3;
    DamageResult r = DamageExtension::CalulateDamage(info, *receiver.root);
    EXPECT_FLOAT_EQ(r.physicDamage, c.expectPhysic);
    EXPECT_FLOAT_EQ(r.magicDamage, c.expectMagic);
    EXPECT_EQ(r.hasCrit, c.expectCrit);
    // The share is taken from the physical and magic results only: 0.1 x (150 + 60) = 21, where
    // counting the true damage would give 21.3.
    EXPECT_FLOAT_EQ(r.lifeStealed, c.expectLifeSteal);
    EXPECT_FLOAT_EQ(r.trueDamage, 3);
    // The formula alone changes nobody's hit points.
    EXPECT_FLOAT_EQ(receiver.attributes->remainingHP, receiver.attributes->totalHP.Value());
}

// A kind that was asked for never drops below 1: 10 against a defence of 50 gives 1, while a kind
// of 0 stays 0. A crit multiplies what the defence leaves: (120 - 20) x 1.5 = 150, not 120 x 1.5 -
// 20 = 160. Bonuses multiply by one plus their value, so 10 with 0.5 gives 15 and with 1 gives 20.
// In the last row the magic side is 20 x 0.5 - 2 = 8; taking the defence first would give 9.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamageFormula,
    ::testing::Values(FormulaCase{"DefenceAboveTheRequestLeavesOne",
                                  {},
                                  {{"p_def", 50}, {"hp", 100}},
                                  LiveObjectType::Monster,
                                  10,
                                  0,
                                  false,
                                  true,
                                  1,
                                  0,
                                  false,
                                  0},
                      FormulaCase{"ARequestOfZeroStaysZeroEvenOnACrit",
                                  {{"crit_dmg", 0.5f}},
                                  {{"hp", 100}},
                                  LiveObjectType::Monster,
                                  0,
                                  0,
                                  true,
                                  false,
                                  0,
                                  0,
                                  true,
                                  0},
                      FormulaCase{"FullDamageReductionStillLeavesOneOfEachKind",
                                  {},
                                  {{"reduced_dmg", 1}, {"hp", 100}},
                                  LiveObjectType::Monster,
                                  10,
                                  10,
                                  false,
                                  true,
                                  1,
                                  1,
                                  false,
                                  0},
                      FormulaCase{"ACritOfHalfRaisesBothKindsAndTheLifeStealUsesTheSum",
                                  {{"crit_dmg", 0.5f}, {"life_steal", 0.1f}},
                                  {{"p_def", 20}, {"m_def", 10}, {"hp", 500}},
                                  LiveObjectType::Monster,
                                  120,
                                  50,
                                  true,
                                  false,
                                  150,
                                  60,
                                  true,
                                  21},
                      FormulaCase{"NotCritWinsOverDefinitelyCrit",
                                  {{"crit_dmg", 0.5f}, {"crit_rate", 1}},
                                  {{"hp", 100}},
                                  LiveObjectType::Monster,
                                  100,
                                  40,
                                  true,
                                  true,
                                  100,
                                  40,
                                  false,
                                  0},
                      FormulaCase{"NoKindBonusOnTheHero",
                                  {{"more_dmg_to_monster", 1}, {"more_dmg_to_boss", 1}},
                                  {{"hp", 100}},
                                  LiveObjectType::Character,
                                  10,
                                  4,
                                  false,
                                  true,
                                  10,
                                  4,
                                  false,
                                  0},
                      FormulaCase{"MonstersTakeTheMonsterBonus",
                                  {{"more_dmg_to_monster", 0.5f}, {"more_dmg_to_boss", 1}},
                                  {{"hp", 100}},
                                  LiveObjectType::Monster,
                                  10,
                                  4,
                                  false,
                                  true,
                                  15,
                                  6,
                                  false,
                                  0},
                      FormulaCase{"MiniBossesTakeTheBossBonus",
                                  {{"more_dmg_to_monster", 0.5f}, {"more_dmg_to_boss", 1}},
                                  {{"hp", 100}},
                                  LiveObjectType::MiniBoss,
                                  10,
                                  4,
                                  false,
                                  true,
                                  20,
                                  8,
                                  false,
                                  0},
                      FormulaCase{"BossesTakeTheBossBonus",
                                  {{"more_dmg_to_boss", 1}},
                                  {{"hp", 100}},
                                  LiveObjectType::Boss,
                                  10,
                                  4,
                                  false,
                                  true,
                                  20,
                                  8,
                                  false,
                                  0},
                      // Reduction first (10 x 0.5 = 5), then the sender halves the defences (4 -> 2).
                      FormulaCase{"ReductionsComeBeforeTheDefence",
                                  {{"reduced_def", 0.5f}},
                                  {{"reduced_dmg", 0.5f}, {"p_def", 4}, {"m_def", 4}, {"hp", 100}},
                                  LiveObjectType::Monster,
                                  10,
                                  20,
                                  false,
                                  true,
                                  3,
                                  8,
                                  false,
                                  0}),
    [](const auto& info) { return std::string(info.param.name); });

class DamageSender : public BattleTest {};

// While the sender is there its stats are read when the hit lands; once it is gone, the copy made
// with the request stands in.
TEST_F(DamageSender, TheLiveStatsCountUntilTheSenderIsGone) {
    auto sender = MakeFighter({"sender", LiveObjectType::Character, {{"more_dmg_to_monster", 1}}});
    auto receiver = MakeFighter({"receiver", LiveObjectType::Monster, {{"hp", 100}}});
    DamageInfo info = DamageExtension::GenerateDamageInfo(sender.root, sender.attributes, 10, 0);
    info.notCrit = true;
    // The live bonus rises from 1 to 2 after the request was made, so the two sources give
    // different answers: 10 x (1 + 2) = 30 from the live stats, 10 x (1 + 1) = 20 from the copy.
    sender.attributes->moreDamageToMonster.AddNode("item", FloatNodes::NodeType::BaseValue, 1);
    sender.attributes->moreDamageToMonster.UpdateValue();
    EXPECT_FLOAT_EQ(DamageExtension::CalulateDamage(info, *receiver.root).physicDamage, 30);
    GetWorld().Destroy(*sender.root);
    GetWorld().RunFrames(1);
    // This has to hold before the last check means anything, since a sender still present would
    // give 30 again.
    ASSERT_EQ(info.SenderAttributes(), nullptr);
    EXPECT_FLOAT_EQ(DamageExtension::CalulateDamage(info, *receiver.root).physicDamage, 20);
}

class DamageCritRoll : public BattleTest {
protected:
    // Each call makes a new sender and leaves both crit flags as generated, so the rate alone
    // decides unless a test sets a flag.
    DamageInfo Request(float critRate) {
        auto sender = MakeFighter({"sender", LiveObjectType::Character, {{"crit_rate", critRate}}});
        return DamageExtension::GenerateDamageInfo(sender.root, sender.attributes, 10, 0);
    }
};

// The roll is a float in [0, 100) below the rate x 100: a rate of 1 is always critical, 0 never.
TEST_F(DamageCritRoll, RateOneAlwaysCritsAndZeroNever) {
    for (float rate : {0.0f, 1.0f}) {
        DamageInfo info = Request(rate);
        int crits = 0;
        for (int i = 0; i < 500; ++i) {
            // Declared inside the loop so that every roll starts from 10 and 0, whatever the call
            // before did to them.
            float p = 10, m = 0;
            crits += DamageExtension::CritDamage(info, p, m, GetWorld().GetRandom());
        }
        // A roll stays below 100, so it is under the limit of 1 x 100 each time, and even a roll
        // of 0 is not below a limit of 0.
        EXPECT_EQ(crits, rate > 0 ? 500 : 0) << "rate " << rate;
    }
}

// One draw of the world's randomness per allowed roll, none with notCrit.
TEST_F(DamageCritRoll, DrawsFromTheWorldsRandomnessOnlyWhenARollIsAllowed) {
    DamageInfo info = Request(0.5f);
    // The copy has the same state as the world's generator and gives the same next number until
    // one of them draws alone, which is how a hidden draw shows up.
    platform::Random copy = GetWorld().GetRandom();
    float p = 10, m = 0;
    info.notCrit = true;
    DamageExtension::CritDamage(info, p, m, GetWorld().GetRandom());
    // Equal numbers prove that the call drew nothing. The comparison itself moves both generators
    // on by one.
    EXPECT_EQ(GetWorld().GetRandom().NextUInt(), copy.NextUInt());

    copy = GetWorld().GetRandom();
    info.notCrit = false;
    // Draws from the copy first to foretell the roll; the range and the kind of draw must match
    // those in CritDamage. At a rate of 0.5 the limit is 50.
    const float x = copy.RangeExclusive(0.0f, 100.0f);
    EXPECT_EQ(DamageExtension::CritDamage(info, p, m, GetWorld().GetRandom()), x < 50.0f);
    // Both have now drawn once, so equal numbers here mean that the roll took exactly one draw.
    EXPECT_EQ(GetWorld().GetRandom().NextUInt(), copy.NextUInt());
}

}  // namespace
