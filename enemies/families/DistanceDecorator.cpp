/*
 * Draws a distance in OnStart and compares it in Condition, so OnStart has to run first.
 */
#include "enemies/families/DistanceDecorator.h"

#include "enemies/nodes/MonsterNode.h"
#include "platform/core/GameObject.h"

void DistanceDecorator::OnAwake() {
    if (!m_cComp) m_cComp = MonsterNode::FindBundle(*this);
}

void DistanceDecorator::ListReferences(ReferenceList& refs) const {
    refs.Require("m_enemy", !m_enemy.Name().empty());
}

void DistanceDecorator::OnStart() {
    m_distanceAttack = m_rangeAttack.Random();
}

// The comparison is strict: with a drawn distance of 2, a gap of exactly 2 is false.
bool DistanceDecorator::Condition() {
    platform::GameObject* enemy = m_enemy.Value();
    if (!enemy) return false;
    return platform::Mathf::Abs(enemy->GetTransform().Position().x - GetTransform().Position().x) >
           m_distanceAttack;
}
