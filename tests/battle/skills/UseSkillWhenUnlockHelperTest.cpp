// The stat-granting skills, offered one by one by the player's effective attributes.
#include <gtest/gtest.h>

#include <stdexcept>

#include "battle/skills/UseSkillWhenUnlockHelper.h"
#include "platform/core/World.h"
#include "progress/character/CharacterDI.h"
#include "progress/skill/CharacterSkillDI.h"
#include "progress/skill/PassiveSkillRoutine.h"
#include "tests/progress/ProgressTest.h"

using thornvale::test::ProgressTest;

namespace {

// A table of skills is run through UseSkill against fixed base attributes, and each result is
// compared as text with the expected bonus. Describe makes that text: no bonus reads "none" while
// an empty one reads as nothing, and values are rounded to six decimals, which hides tiny float
// differences. The later tests cover missing data, and then the registered routine, which must
// make the hero's attributes in CharacterDI include the same bonuses.
std::string Describe(const std::optional<AttributeDict>& dict) {
    if (!dict) return "none";
    std::string out;
    for (const auto& [id, value] : *dict) out += id + "=" + std::to_string(value) + " ";
    return out;
}

// Round numbers that make the shares easy to follow: 9% of 1000 hit points is 90, and 7% of the
// defences 50 and 40 is 3.5 and 2.8.
const AttributeDict kBase = {{"hp", 1000}, {"p_def", 50}, {"m_def", 40}};

struct SkillCase {
    const char* name;
    const char* skillID;
    int level;
    // An empty optional means the skill grants no stats.
    std::optional<AttributeDict> bonus;
};

class StatSkills : public ProgressTest, public ::testing::WithParamInterface<SkillCase> {};

TEST_P(StatSkills, GrantTheirLevelsBonus) {
    const SkillCase& c = GetParam();
    // A copy, so the last check can show that UseSkill left its input as it was.
    AttributeDict base = kBase;
    EXPECT_EQ(Describe(UseSkillWhenUnlockHelper::UseSkill(c.skillID, c.level, base)), Describe(c.bonus));
    EXPECT_EQ(Describe(base), Describe(kBase));
}

// Parameters: skill_3 "kinhnghiem" 5 / 27.5 at levels 1 / 10, skill_5 "coin" 7.5 at 2, skill_7 "hp" 9 at 3,
// skill_9 "phongngu" 7 at 2.
INSTANTIATE_TEST_SUITE_P(
    , StatSkills,
    ::testing::Values(SkillCase{"Experience", "skill_3", 1, AttributeDict{{"bonus_exp", 0.05f}}},
                      SkillCase{"ExperienceAtTheTopLevel", "skill_3", 10,
                                AttributeDict{{"bonus_exp", 0.275f}}},
                      SkillCase{"Coins", "skill_5", 2, AttributeDict{{"bonus_coin", 0.075f}}},
                      SkillCase{"HitPointsShareOfTheBase", "skill_7", 3, AttributeDict{{"hp", 90}}},
                      SkillCase{"BothDefencesShareOfTheBase", "skill_9", 2,
                                AttributeDict{{"p_def", 3.5f}, {"m_def", 2.8f}}},
                      SkillCase{"AnActiveSkillGrantsNothing", "skill_2", 1, std::nullopt},
                      SkillCase{"ThePassiveCounterGrantsNothing", "skill_11", 1, std::nullopt},
                      SkillCase{"IdsCompareExactly", "Skill_3", 1, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

class StatSkillRoutine : public ProgressTest {};

TEST_F(StatSkillRoutine, FailsWithoutItsData) {
    // A level without data throws instead of falling back to the highest known one.
    EXPECT_THROW(UseSkillWhenUnlockHelper::UseSkill("skill_7", 11, kBase), std::runtime_error);
    try {
        // The skill scales both defences and only one is given: it fails as a whole and returns no
        // partial bonus.
        UseSkillWhenUnlockHelper::UseSkill("skill_9", 1, AttributeDict{{"p_def", 5}});
        ADD_FAILURE() << "expected a failure";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "'skill_9' scales the base 'm_def', which the attributes lack");
    }
}

TEST_F(StatSkillRoutine, RegisteredMakesTheHerosStatsCountTheUnlockedStatSkills) {
    StartAsVuro();
    for (const char* skill : {"skill_3", "skill_5", "skill_7", "skill_9", "skill_2"})
        ASSERT_TRUE(CharacterSkillDI::UnlockSkill("vuro", skill)) << skill;
    // Read after the unlocks but before Register, so the difference between the two readings comes
    // from the routine alone. The active skill_2 is unlocked too and must add nothing.
    AttributeDict before = CharacterDI::GetCharacterAttribute("vuro");
    UseSkillWhenUnlockHelper::Register(GetWorld());
    ASSERT_TRUE(PassiveSkillRoutine::IsRegistered());
    AttributeDict after = CharacterDI::GetCharacterAttribute("vuro");
    // Vuro's base: 300 hit points, 5 of each defence; every skill at level 1.
    AttributeDict expected = before;
    expected["bonus_exp"] += 0.05f;
    expected["bonus_coin"] += 0.05f;
    // 5% of 300 hit points is 15, and 5% of a defence of 5 is 0.25.
    expected["hp"] += 15;
    expected["p_def"] += 0.25f;
    expected["m_def"] += 0.25f;
    EXPECT_EQ(Describe(after), Describe(expected));
}

}  // namespace
