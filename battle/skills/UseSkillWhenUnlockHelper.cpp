/*
 * Turns a skill's level parameters into a map of attribute bonuses, picking the formula by skill
 * id. The two helpers look up a level parameter and a base stat, and throw with the skill's name
 * when either is absent, so a data error is not mistaken for a bonus of zero.
 */
#include "battle/skills/UseSkillWhenUnlockHelper.h"

#include <stdexcept>

#include "progress/skill/CharacterSkillRow.h"
#include "progress/skill/PassiveSkillRoutine.h"

namespace {

float Parameter(const std::string& skillID, int skillLevel, const char* name) {
    AttributeDict parameters = CharacterSkillLevelRow::GetSkillLevelRow(skillID, skillLevel).GetParameters();
    auto it = parameters.find(name);
    if (it == parameters.end())
        throw std::out_of_range("The level " + std::to_string(skillLevel) + " of '" + skillID +
                                "' has no parameter '" + name + "'");
    return it->second;
}

float Base(const AttributeDict& dictAttributeBase, const std::string& skillID, const char* stat) {
    auto it = dictAttributeBase.find(stat);
    if (it == dictAttributeBase.end())
        throw std::out_of_range("'" + skillID + "' scales the base '" + stat +
                                "', which the attributes lack");
    return it->second;
}

}  // namespace

std::optional<AttributeDict> UseSkillWhenUnlockHelper::UseSkill(const std::string& skillID, int skillLevel,
                                                                const AttributeDict& dictAttributeBase) {
    AttributeDict bonus;
    if (skillID == "skill_3") {
        // The parameter is a percentage and the bonus a fraction: 15 becomes 0.15. No base stat is
        // involved.
        bonus["bonus_exp"] = Parameter(skillID, skillLevel, "kinhnghiem") / 100;
    } else if (skillID == "skill_5") {
        bonus["bonus_coin"] = Parameter(skillID, skillLevel, "coin") / 100;
    } else if (skillID == "skill_7") {
        // Here the bonus is an absolute amount: 10 percent of a base of 500 gives 50.
        bonus["hp"] = Parameter(skillID, skillLevel, "hp") / 100 * Base(dictAttributeBase, skillID, "hp");
    } else if (skillID == "skill_9") {
        // One percentage serves both defences, each scaled from its own base value.
        float share = Parameter(skillID, skillLevel, "phongngu") / 100;
        bonus["p_def"] = share * Base(dictAttributeBase, skillID, "p_def");
        bonus["m_def"] = share * Base(dictAttributeBase, skillID, "m_def");
    } else {
        // An empty optional tells the caller the skill has no rule here, unlike a map of bonuses
        // that happen to be zero.
        return std::nullopt;
    }
    return bonus;
}

void UseSkillWhenUnlockHelper::Register(platform::World& world) {
    PassiveSkillRoutine::Register(world, &UseSkill);
}
