/*
 * Drives the body along its facing each tick unless a turn is in progress. OnExecute starts Turn
 * when the enemy is behind; the two share m_turning, which holds back both driving and a second
 * turn, and m_animationRun, which makes the run trigger fire again after the idle pause.
 */
#include "enemies/nodes/MoveToEnemy_1.h"

#include "enemies/nodes/MonsterNode.h"
#include "foundation/motion/TransformExtension.h"
#include "platform/core/World.h"

using platform::GameObject;
using platform::NodeStatus;

void MoveToEnemy_1::OnAwake() {
    if (!m_cComp) m_cComp = MonsterNode::FindBundle(*this);
}

void MoveToEnemy_1::ListReferences(ReferenceList& refs) const {
    refs.Require("m_enemyParam", !m_enemyParam.Name().empty());
    refs.RequireBundle(*this, m_cComp, {BundlePart::Body, BundlePart::Animator, BundlePart::Attributes});
}

void MoveToEnemy_1::OnStart() {
    MonsterNode::SetTrigger(m_cComp.Get(), MonsterNode::kRun);
    // The clip's pace comes from the node's own fields, 3 x 1 = 3 by default, while the body's
    // speed comes from the live stat in OnExecute.
    MonsterNode::SetAnimationSpeed(m_cComp.Get(), m_moveSpeed * m_animatorMulti);
}

platform::Routine MoveToEnemy_1::Turn() {
    m_turning = true;
    MonsterNode::SetAnimationSpeed(m_cComp.Get(), 1);
    MonsterNode::SetTrigger(m_cComp.Get(), MonsterNode::kIdle);
    // Idle has replaced the run, so the next driving tick must fire "Run" again.
    m_animationRun = false;
    platform::Routine turn = MonsterNode::TurnToEnemyAfter(*this, m_enemyParam, m_delayTurnRange.Random());
    co_await turn;
    m_turning = false;
    m_routineTurn = {};
}

NodeStatus MoveToEnemy_1::OnExecute() {
    if (!ReferencesReady(*this)) return NodeStatus::Running;
    GameObject* enemy = m_enemyParam.Value();
    if (!enemy) return NodeStatus::Failure;
    if (!TransformExtension::IsXLookAt(GetTransform(), *enemy) && !m_turning)
        m_routineTurn = StartRoutine(Turn());
    if (m_turning) return NodeStatus::Running;
    if (!m_animationRun) {
        MonsterNode::SetTrigger(m_cComp.Get(), MonsterNode::kRun);
        m_animationRun = true;
    }
    MonsterNode::SetVelocityX(m_cComp.Get(),
                              MonsterNode::MoveSpeed(m_cComp.Get()) * MonsterNode::FacingX(*this));
    return NodeStatus::Running;
}

void MoveToEnemy_1::OnEnd(bool) {
    // A stopped routine does not reach its own last lines, so the flag is cleared here; left true,
    // it would keep the next run waiting for a turn that no longer exists.
    m_turning = false;
    if (m_routineTurn) StopRoutine(m_routineTurn);
    m_routineTurn = {};
    MonsterNode::SetAnimationSpeed(m_cComp.Get(), 1);
    MonsterNode::SetVelocityX(m_cComp.Get(), 0);
}
