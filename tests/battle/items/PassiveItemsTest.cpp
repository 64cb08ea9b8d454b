// The passive battle items: each adds its named modifier to the hero's stats for the battle.
#include <gtest/gtest.h>

#include <string>

#include "battle/items/UseItemBattlePassiveHelper.h"
#include "tests/battle/BattleTest.h"
#include "tests/support/TestNames.h"

namespace thornvale::test {
namespace {

using thornvale::test::PrintTo;

// Runs the item ids of the table through UseItemBattlePassiveHelper against a fresh set of stats
// and compares all six values afterwards, so a change to a stat the item should leave alone fails
// too. The modifier field of a row decides the last check: a name must be found as a node on one
// of the stats, while a null must come with a logged message.
struct PassiveCase {
    const char* name;
    const char* id;
    // The stats after the item, from p_dmg 100, m_dmg 40, p_def 10, m_def 20, bonus_coin 0.5, bonus_exp 0.
    float physicDamage, magicDamage, physicDef, magicDef, bonusCoin, bonusExp;
    const char* modifier;  // the name of the modifier added, or nothing
};

class PassiveItems : public BattleTest, public ::testing::WithParamInterface<PassiveCase> {};

TEST_P(PassiveItems, EachAddsItsModifierForTheBattle) {
    const PassiveCase& c = GetParam();
    auto stats = LiveAttributes::Create({{"p_dmg", 100},
                                         {"m_dmg", 40},
                                         {"p_def", 10},
                                         {"m_def", 20},
                                         {"bonus_coin", 0.5f},
                                         {"bonus_exp", 0}});
    UseItemBattlePassiveHelper::Use(c.id, *stats);
    EXPECT_FLOAT_EQ(stats->physic_damage.Value(), c.physicDamage);
    EXPECT_FLOAT_EQ(stats->magic_damage.Value(), c.magicDamage);
    EXPECT_FLOAT_EQ(stats->physic_def.Value(), c.physicDef);
    EXPECT_FLOAT_EQ(stats->magic_def.Value(), c.magicDef);
    EXPECT_FLOAT_EQ(stats->bonus_coin.Value(), c.bonusCoin);
    EXPECT_FLOAT_EQ(stats->bonus_exp.Value(), c.bonusExp);
    if (c.modifier) {
        // The magic stats are not searched, so what an item does to them is checked by value
        // alone.
        const bool found = stats->physic_damage.HasNode(c.modifier) ||
                           stats->physic_def.HasNode(c.modifier) || stats->bonus_coin.HasNode(c.modifier) ||
                           stats->bonus_exp.HasNode(c.modifier);
        EXPECT_TRUE(found) << c.modifier;
    } else {
        // The text holds the id exactly as it was passed in, so this string and the helper's
        // message must change together.
        EXPECT_TRUE(logs_.Contains(
            std::string("<color=red>Nguyên liệu này không có kiểu battle passive hoặc chưa code: ") + c.id +
            "</color>"));
    }
}

// The first two items add a quarter: 100 becomes 125 and 40 becomes 50, 10 becomes 12.5 and 20
// becomes 25. The coin item adds 1, and the start of 0.5 tells that apart from doubling: 1.5, not
// 1.
INSTANTIATE_TEST_SUITE_P(
    Items, PassiveItems,
    ::testing::Values(
        PassiveCase{"tang damage", "tang damage", 125, 50, 10, 20, 0.5f, 0, "item: tang damage"},
        PassiveCase{"tang def", "tang def", 100, 40, 12.5f, 25, 0.5f, 0, "item: tang def"},
        PassiveCase{"x2 coin", "x2 coin", 100, 40, 10, 20, 1.5f, 0, "item: x2 coin"},
        PassiveCase{"x2 exp", "x2 exp", 100, 40, 10, 20, 0.5f, 1, "item: x2 exp"},
        PassiveCase{"an id in another letter case", "Tang Damage", 100, 40, 10, 20, 0.5f, 0, nullptr},
        PassiveCase{"an active item", "sach ma phap bang 1", 100, 40, 10, 20, 0.5f, 0, nullptr}),
    CaseName{});

}  // namespace
}  // namespace thornvale::test
