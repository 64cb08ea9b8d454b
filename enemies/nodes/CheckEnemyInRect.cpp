#include "enemies/nodes/CheckEnemyInRect.h"

#include "enemies/nodes/MonsterNode.h"

void CheckEnemyInRect::OnAwake() {
    if (!m_cComp) m_cComp = MonsterNode::FindBundle(*this);
}

void CheckEnemyInRect::ListReferences(ReferenceList& refs) const {
    refs.Require("m_rect", static_cast<bool>(m_rect));
    refs.Require("m_enemyLayer", m_enemyLayer != 0);
}

bool CheckEnemyInRect::Condition() {
    // Without its box the decorator holds for nothing, whichever way it reads.
    if (!ReferencesReady(*this)) return false;
    return MonsterNode::AnyInRect(*m_rect, m_enemyLayer) != reverseResult;
}
