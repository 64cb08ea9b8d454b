/*
 * Reads the percentages in order, so a missing key throws with the earlier fields already changed.
 */
#include "battle/skills/Skill_1.h"

void Skill_1::UpdateParameters() {
    m_damagePercent1 = Parameter("damage1");
    m_damagePercent2 = Parameter("damage2");
    m_damagePercent3 = Parameter("damage3");
}
