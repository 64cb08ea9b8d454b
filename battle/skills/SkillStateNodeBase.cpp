/*
 * Shares the parameter handling of skill nodes: storing a map runs UpdateParameters at once, and
 * overrides that fetch keys through Parameter throw during setup when one is missing, not in
 * mid-fight.
 */
#include "battle/skills/SkillStateNodeBase.h"

#include <stdexcept>

#include "platform/core/GameObject.h"

void SkillStateNodeBase::Awake() {
    if (!m_cComp) m_cComp = GetGameObject().GetComponent<CharacterComponents>();
}

void SkillStateNodeBase::SetSkillParameterData(const std::map<std::string, float>& parameters) {
    m_parameters = parameters;
    UpdateParameters();
}

float SkillStateNodeBase::Parameter(const std::string& key) const {
    auto it = m_parameters.find(key);
    if (it == m_parameters.end())
        throw std::out_of_range("The parameters of skill '" + m_skillID + "' have no \"" + key + "\"");
    return it->second;
}
