#pragma once
// Base of the hero's skill nodes, state nodes of the hero's state machine placed on its template with
// their skill id. The hero spawner switches a node on for the battle: it writes the parameters of the
// skill's level, the use way and the skill's slot (m_equipIndex, -1 for none), then calls
// UpdateParameters and SetActiveSkill(true).

#include <map>
#include <string>

#include "battle/hero/CharacterComponents.h"
#include "platform/ai/StateNode.h"
#include "progress/skill/SkillUseWay.h"

class SkillStateNodeBase : public platform::StateNode {
public:
    std::string m_skillID;
    bool m_skillActive = false;
    SkillUseWay m_useWay = SkillUseWay::Null;
    int m_equipIndex = -1;
    // Game time of the last execution.
    double m_timeUse = -99999;
    platform::Ref<CharacterComponents> m_cComp;
    // The parameters of the skill's current level.
    std::map<std::string, float> m_parameters;

    const std::string& SkillID() const { return m_skillID; }
    // Stores the parameters and reads them (UpdateParameters).
    void SetSkillParameterData(const std::map<std::string, float>& parameters);

    virtual bool ExecuteSkill() = 0;
    virtual float GetCoolDown() = 0;
    // Reads the skill's own keys of m_parameters; a missing key is a fault of the game data and throws.
    virtual void UpdateParameters() = 0;
    virtual void SetActiveSkill(bool value) { m_skillActive = value; }

    void Awake() override;

protected:
    // The parameter of that key; std::out_of_range naming the skill and the key when it is missing.
    float Parameter(const std::string& key) const;
};
