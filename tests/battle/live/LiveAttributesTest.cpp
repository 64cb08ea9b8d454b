// A fighter's stats: imported from an attribute dictionary, every stat a fresh value node.
#include <gtest/gtest.h>

#include "battle/live/LiveAttributes.h"
#include "storage/datasystem/AttributeIds.h"
#include "tests/battle/BattleTest.h"

namespace {

using DataSystem::AttributeIds;
using thornvale::test::BattleTest;

class LiveAttributesImport : public BattleTest {
protected:
    LiveAttributes& NewAttributes() {
        return *GetWorld().CreateGameObject("fighter")->AddComponent<LiveAttributes>();
    }
};

// Each id lands in its own stat: a dictionary of distinct values shows any stat read from another id.
TEST_F(LiveAttributesImport, EveryIdFillsItsOwnStat) {
    AttributeDictionary all;
    float v = 1;
    for (const auto& id : AttributeIds::All()) all[id] = v++;
    LiveAttributes& a = NewAttributes();
    a.ImportFrom(all, false);
    LiveAttributeValues got = a.Values();
    EXPECT_FLOAT_EQ(got.magic_damage, all[AttributeIds::m_damage]);
    EXPECT_FLOAT_EQ(got.physic_damage, all[AttributeIds::p_damage]);
    EXPECT_FLOAT_EQ(got.totalHP, all[AttributeIds::hp]);
    EXPECT_FLOAT_EQ(got.magic_def, all[AttributeIds::m_def]);
    EXPECT_FLOAT_EQ(got.physic_def, all[AttributeIds::p_def]);
    EXPECT_FLOAT_EQ(got.crit_rate, all[AttributeIds::crit_rate]);
    EXPECT_FLOAT_EQ(got.crit_damage, all[AttributeIds::crit_damage]);
    EXPECT_FLOAT_EQ(got.atk_speed, all[AttributeIds::atk_speed]);
    EXPECT_FLOAT_EQ(got.life_steal, all[AttributeIds::life_steal]);
    EXPECT_FLOAT_EQ(got.move_speed, all[AttributeIds::move_speed]);
    EXPECT_FLOAT_EQ(got.reduced_defense, all[AttributeIds::reduced_defense]);
    EXPECT_FLOAT_EQ(got.reduced_damage, all[AttributeIds::reduced_damage]);
    EXPECT_FLOAT_EQ(got.bonus_exp, all[AttributeIds::bonus_exp]);
    EXPECT_FLOAT_EQ(got.bonus_coin, all[AttributeIds::bonus_coin]);
    EXPECT_FLOAT_EQ(got.moreDamageToBoss, all[AttributeIds::moreDamageToBoss]);
    EXPECT_FLOAT_EQ(got.moreDamageToMonster, all[AttributeIds::moreDamageToMonster]);
    EXPECT_FLOAT_EQ(got.moreDamageInPvP, all[AttributeIds::moreDamageInPvP]);
    EXPECT_FLOAT_EQ(got.remainingHP, 0);  // without the flag the remaining hit points stay
}

// A new import drops the modifiers of the old numbers; missing ids read 0; the flag fills the
// remaining hit points from the new total.
TEST_F(LiveAttributesImport, ReplacesEveryNumberAndItsModifiers) {
    LiveAttributes& a = NewAttributes();
    a.ImportFrom({{"hp", 100}, {"p_dmg", 10}}, true);
    a.physic_damage.AddNode("skill", FloatNodes::NodeType::FinalMultiply, 1);
    a.physic_damage.UpdateValue();
    ASSERT_FLOAT_EQ(a.physic_damage.Value(), 20);
    a.remainingHP = 35;

    a.ImportFrom({{"hp", 80}}, true);
    EXPECT_FLOAT_EQ(a.physic_damage.Value(), 0);
    EXPECT_FALSE(a.physic_damage.HasNode("skill"));
    EXPECT_TRUE(a.totalHP.HasNode("base"));
    EXPECT_FLOAT_EQ(a.totalHP.Value(), 80);
    EXPECT_FLOAT_EQ(a.remainingHP, 80);
}

TEST_F(LiveAttributesImport, CreateMakesStatsOfNoFighterWithFullHitPoints) {
    auto a = LiveAttributes::Create({{"hp", 40}, {"crit_rate", 0.25f}});
    EXPECT_FLOAT_EQ(a->remainingHP, 40);
    EXPECT_FLOAT_EQ(a->crit_rate.Value(), 0.25f);
    // A fresh component holds seventeen empty numbers.
    LiveAttributeValues fresh = NewAttributes().Values();
    EXPECT_FLOAT_EQ(fresh.totalHP, 0);
    EXPECT_FLOAT_EQ(fresh.physic_damage, 0);
}

}  // namespace
