// The effective attributes: defaults and points, VIP percentages, equipment and the skills offered to the
// registered passive-skill routine (here a stand-in; the battle's own routine is tested with the battle).
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/World.h"
#include "progress/character/CharacterDI.h"
#include "progress/inventory/InventoryDI.h"
#include "progress/skill/CharacterSkillDI.h"
#include "progress/skill/PassiveSkillRoutine.h"
#include "progress/vip/VipDI.h"
#include "storage/datasystem/LucChien.h"
#include "tests/progress/ProgressTest.h"

using DataSystem::Attribute;
using DataSystem::AttributeUnit;
using thornvale::test::ProgressTest;

namespace {

// Used twice: SetUp writes this text into the character table, and Defaults parses it for the
// expected values, so the two sides cannot disagree. The order of the keys matters because the
// tests compare it, and the text must hold no single quote because it is placed inside a quoted
// SQL value.
const char* const kDefaults =
    R"({"p_dmg": 200, "m_dmg": 50, "hp": 1000, "p_def": 50, "m_def": 40, "crit_rate": 0.05, "crit_dmg": 0.5, )"
    R"("atk_speed": 1.5, "life_steal": 0, "move_speed": 5, "reduced_def": 0, "reduced_dmg": 0, "bonus_exp": 0, )"
    R"("bonus_coin": 0, "more_dmg_to_boss": 0, "more_dmg_to_monster": 0, "more_dmg_in_pvp": 0})";

// Turns the attributes into one text such as "hp=15.000000 ", so a single comparison covers the
// stats present, their order and their values. std::to_string prints six decimals, so smaller
// float differences do not show.
std::string Describe(const AttributeDict& dict) {
    std::string out;
    for (const auto& [id, value] : dict) out += id + "=" + std::to_string(value) + " ";
    return out;
}

class EffectiveAttributes : public ProgressTest {
protected:
    // Replaces the random parts of the game data with fixed numbers. Where min equals max only one
    // value can come out, which lets the tests state exact sums. The VIP rows are deleted before
    // the new ones are inserted, so the old percentages cannot count as well.
    void SetUp() override {
        // Fixed secondary-line values, items whose main line is worth 0 or 15, and VIP 1 giving +10 %
        // damage, +20 % hit points and +10 % defence.
        PackGameData(
            std::string("UPDATE character SET default_attribute = '") + kDefaults +
            "' WHERE id = 'vuro';"
            "UPDATE dong_phu SET min = 0.1, max = 0.1 WHERE thuoc_tinh_id IN ('p_dmg', 'hp', "
            "'atk_speed') AND unit = 'multi';"
            "UPDATE dong_phu SET min = 0.05, max = 0.05 WHERE thuoc_tinh_id = 'crit_rate';"
            "UPDATE dong_phu SET min = 0.2, max = 0.2 WHERE thuoc_tinh_id = 'move_speed';"
            "UPDATE dong_phu SET min = 15, max = 15 WHERE thuoc_tinh_id = 'hp' AND unit = 'number';"
            "INSERT INTO trang_bi VALUES ('zero', 'vu_khi', 'kiem_si', 9, 1, 'x', 'x', 0, 0, 0, 0, 0),"
            "('fifteen', 'mu', 'kiem_si', 9, 1, 'x', 'x', 15, 15, 15, 15, 15);"
            "DELETE FROM vip_bonus WHERE bonus_id IN ('tang percent basic dmg character', "
            "'tang percent hp charater', 'tang percent def charater');"
            "INSERT INTO vip_bonus VALUES (1, 'tang percent basic dmg character', 10),"
            "(1, 'tang percent hp charater', 20), (1, 'tang percent def charater', 10);");
        // Must follow the table changes: lookups of the game data are kept for the run, so a value
        // read before the change would stay in use.
        StartAsVuro();
    }
    // Equips a new item of the type whose main line is worth 0 (or 15 hit points for a helmet).
    static void Equip(ItemType type, std::vector<Attribute> secondary) {
        TrangBiData item;
        // Both ids are rows inserted by SetUp. "fifteen" holds 15 in its value columns and "zero"
        // holds 0, so an item other than a helmet contributes nothing but its secondary lines.
        item.id = type == ItemType::Mu ? "fifteen" : "zero";
        item.itemType = type;
        item.phamChatID = "pho_thong";
        item.dongChinhCore = Attribute{type == ItemType::Mu ? "hp" : "p_dmg", AttributeUnit::Number, 0};
        item.listDongPhuCore = std::move(secondary);
        // ASSERT_TRUE leaves only this helper when it fails; the calling test carries on and will
        // then report wrong sums as well.
        ASSERT_TRUE(InventoryDI::AddTrangBiData(item));
        // The item is fetched back from the inventory before it is equipped. The newest one is
        // taken from the end of the list for its type, so equipping two of a type in one test also
        // works.
        ASSERT_TRUE(InventoryDI::EquipTrangBi(InventoryDI::GetAllTrangBiData(type, true).ToList().back()));
    }
    // Sets the total instead of adding to it, and loads the document first so that its other
    // fields are kept. 100 points are enough for VIP level 1.
    static void SetVipPoints(int points) {
        VipDM data = VipDI::Load();
        data.vipPoint = points;
        VipDI::Save(data);
    }
    static AttributeDict Effective() { return CharacterDI::GetCharacterAttribute("vuro"); }
    static AttributeDict Defaults() { return ProgressJson::ParseNumberObject(kDefaults, "defaults"); }
};

// With no equipment, no VIP points and no passive skill that answers, the result must equal the
// defaults, order included. The second call would differ if the first had written its result back
// into the base.
TEST_F(EffectiveAttributes, WithNothingAddedTheDefaultsStandInTheirOrder) {
    EXPECT_EQ(Describe(Effective()), Describe(Defaults()));
    EXPECT_EQ(Describe(Effective()), Describe(Defaults()));
    // The basic attack was offered twice to a routine that nobody registered: said once.
    int said = 0;
    // Each entry adds 1 if it contains the text and 0 if it does not, so the sum is the number of
    // times the message was logged.
    for (const auto& entry : logs_.Entries())
        said += entry.text.find("No passive-skill routine is registered") != std::string::npos;
    EXPECT_EQ(said, 1);
}

struct LineCase {
    const char* name;
    ItemType type;
    // Secondary lines given to the equipped item. The list may be empty, in which case the item's
    // main line alone is measured.
    std::vector<Attribute> secondary;
    const char* stat;
    // Amount expected on top of the default of stat, after multipliers have been turned into
    // absolute values.
    float added;
};

class EffectiveEquipmentLines : public EffectiveAttributes, public ::testing::WithParamInterface<LineCase> {};

// The expected result is the defaults with a single stat raised. Comparing the complete text as
// well shows that the line did not leak into another stat or disturb the order.
TEST_P(EffectiveEquipmentLines, AddToTheirStat) {
    const LineCase& c = GetParam();
    Equip(c.type, c.secondary);
    AttributeDict expected = Defaults();
    expected[c.stat] += c.added;
    AttributeDict effective = Effective();
    EXPECT_FLOAT_EQ(effective[c.stat], expected[c.stat]);
    EXPECT_EQ(Describe(effective), Describe(expected));
}

INSTANTIATE_TEST_SUITE_P(, EffectiveEquipmentLines,
                         ::testing::Values(
                             // 0.1 x the base 200: the stat also comes as a number.
                             LineCase{"MultiOnANumberStatIsAShareOfTheBase",
                                      ItemType::VuKhi,
                                      {{"p_dmg", AttributeUnit::Multi, 1}},
                                      "p_dmg",
                                      20},
                             // No 'number' row for crit_rate: the fraction is added as it is.
                             LineCase{"MultiOnAFractionStatIsAdded",
                                      ItemType::Ao,
                                      {{"crit_rate", AttributeUnit::Multi, 1}},
                                      "crit_rate",
                                      0.05f},
                             LineCase{"NumberIsAdded", ItemType::Mu, {}, "hp", 15},
                             // The speeds have no 'number' row, yet their multipliers are shares of the base.
                             LineCase{"AttackSpeedMultiIsAShareOfTheBase",
                                      ItemType::Quan,
                                      {{"atk_speed", AttributeUnit::Multi, 1}},
                                      "atk_speed",
                                      0.15f},
                             LineCase{"MoveSpeedMultiIsAShareOfTheBase",
                                      ItemType::Quan,
                                      {{"move_speed", AttributeUnit::Multi, 1}},
                                      "move_speed",
                                      1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The multiplier is a share of the base 1000 and not of the 1030 reached with the helmet, so the
// result, 1145, does not depend on the order in which items are visited.
TEST_F(EffectiveAttributes, LinesOfOneStatAddUpOverTheItems) {
    Equip(ItemType::Mu, {{"hp", AttributeUnit::Number, 0}});    // 15 + 15
    Equip(ItemType::Ao, {{"hp", AttributeUnit::Multi, 0}});     // 0.1 x 1000
    Equip(ItemType::Quan, {{"hp", AttributeUnit::Number, 1}});  // 15
    EXPECT_FLOAT_EQ(Effective()["hp"], 1000 + 30 + 100 + 15);
    // Taken off, the item adds nothing.
    ASSERT_TRUE(InventoryDI::UnEquipTrangBi(*InventoryDI::GetTrangBiDataEquipped(ItemType::Ao)));
    EXPECT_FLOAT_EQ(Effective()["hp"], 1000 + 30 + 15);
}

// VIP raises the base first: damage 200 to 220 and 50 to 55, hit points 1000 to 1200, defence 50
// to 55 and 40 to 44. crit_rate has no VIP bonus and stays as it was.
TEST_F(EffectiveAttributes, VipPercentagesApplyBeforeEquipmentShares) {
    SetVipPoints(100);
    Equip(ItemType::VuKhi, {{"p_dmg", AttributeUnit::Multi, 0}});
    AttributeDict effective = Effective();
    // The weapon's share is 0.1 x 220 = 22, giving 242. Taken from the unraised default it would
    // be 20, giving 240.
    EXPECT_FLOAT_EQ(effective["p_dmg"], 220 + 22);
    EXPECT_FLOAT_EQ(effective["m_dmg"], 55);
    EXPECT_FLOAT_EQ(effective["hp"], 1200);
    EXPECT_FLOAT_EQ(effective["p_def"], 55);
    EXPECT_FLOAT_EQ(effective["m_def"], 44);
    EXPECT_FLOAT_EQ(effective["crit_rate"], 0.05f);

    AttributeDict noHp = {{"p_dmg", 1}, {"m_dmg", 1}, {"p_def", 1}, {"m_def", 1}};
    // The exception is caught by hand because EXPECT_THROW checks only the type, and the message
    // has to name the absent stat. ADD_FAILURE reports the case where nothing is thrown.
    try {
        CharacterDI::HandleBonusAttributeByVip(noHp);
        ADD_FAILURE() << "expected a failure";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("'hp'"), std::string::npos) << e.what();
    }
}

TEST_F(EffectiveAttributes, EquipmentAndSkillsAreEachTakenFromTheBase) {
    ASSERT_TRUE(CharacterSkillDI::UnlockSkill("vuro", "skill_7"));
    std::vector<std::string> offered;
    PassiveSkillRoutine::Register(
        GetWorld(), [&offered](const std::string& id, int level, const AttributeDict& base) {
            // Records the base that each skill is given. 1200 for both shows that VIP is already
            // included, while the armour and the other skill's gain are not.
            offered.push_back(id + "@" + std::to_string(level) + " hp " + std::to_string(base.at("hp")));
            // An empty result means that the skill grants nothing; it is not a failure.
            if (id != "skill_7") return std::optional<AttributeDict>();
            return std::optional<AttributeDict>(AttributeDict{{"hp", base.at("hp") * 0.1f}, {"shield", 3}});
        });
    SetVipPoints(100);  // the base hit points become 1200
    Equip(ItemType::Ao, {{"hp", AttributeUnit::Multi, 0}});
    AttributeDict effective = Effective();
    // 1200 + 120 from the armour + 120 from the skill; compounding would give 1452.
    EXPECT_FLOAT_EQ(effective["hp"], 1440);
    // The skills arrive in the order they were unlocked, each exactly once for a single
    // calculation.
    EXPECT_EQ(offered, (std::vector<std::string>{"skill_1@1 hp 1200.000000", "skill_7@1 hp 1200.000000"}));
    // A stat only a skill grants follows the base's stats.
    EXPECT_EQ(effective.size(), Defaults().size() + 1);
    EXPECT_EQ(std::prev(effective.end())->first, "shield");
    // The character's total must be computed from the effective attributes, so it has to match the
    // formula applied to the same result.
    EXPECT_FLOAT_EQ(CharacterDI::GetLucChien(), DataSystem::LucChien::CalculateLucChien(effective));

    // The routine's failures reach the caller.
    PassiveSkillRoutine::Register(
        GetWorld(), [](const std::string&, int, const AttributeDict&) -> std::optional<AttributeDict> {
            throw std::out_of_range("no such row");
        });
    EXPECT_THROW(Effective(), std::out_of_range);
}

TEST_F(EffectiveAttributes, AStatTheDefaultsLackIsNamed) {
    Equip(ItemType::Ao, {{"crit_rate", AttributeUnit::Multi, 0}});
    try {
        // This base knows only p_dmg. The armour's main line finds its stat there, but the
        // secondary line looks for crit_rate, and the failure must say which stat was absent.
        CharacterDI::CalculateFromTrangBi("vuro", AttributeDict{{"p_dmg", 1}});
        ADD_FAILURE() << "expected a failure";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("'crit_rate'"), std::string::npos) << e.what();
    }
    // An unknown character is a different kind of error: std::out_of_range does not derive from
    // std::runtime_error, so a handler for one will not catch the other.
    EXPECT_THROW(CharacterDI::GetDefaultAttribute("nobody"), std::runtime_error);
}

// Shared stats are added in the first map's position, hp 10 + 5 = 15, and crit_rate, known only to
// the second map, goes to the end. The result is a new map, and both arguments keep their
// contents.
TEST(EffectiveAttributeSums, KeepTheFirstMapsOrderAndAppendTheRest) {
    const AttributeDict a = {{"hp", 10}, {"p_dmg", 2}};
    const AttributeDict b = {{"crit_rate", 0.5f}, {"hp", 5}};
    EXPECT_EQ(Describe(CharacterDI::SumDictionaryAttribute(a, b)),
              "hp=15.000000 p_dmg=2.000000 crit_rate=0.500000 ");
    EXPECT_EQ(Describe(a), "hp=10.000000 p_dmg=2.000000 ");
    EXPECT_EQ(Describe(b), "crit_rate=0.500000 hp=5.000000 ");
}

}  // namespace
