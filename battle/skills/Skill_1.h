#pragma once
// The basic attack's skill: the damage percentages of the three blows of the ground combo, read from
// the level parameters "damage1", "damage2" and "damage3". Until the spawner reads them each is 100.
// It never acts by itself: executing does nothing and there is no cooldown.

#include "battle/skills/SkillStateNodeBase.h"

class Skill_1 : public SkillStateNodeBase {
public:
    float m_damagePercent1 = 100;
    float m_damagePercent2 = 100;
    float m_damagePercent3 = 100;

    bool ExecuteSkill() override { return true; }
    float GetCoolDown() override { return 0; }
    void UpdateParameters() override;
};
