/*
 * Drives a monster forward at its own speed with the run animation until the node is ended from
 * outside.
 */
#include "enemies/nodes/ExitAreaCantAttack_1.h"

#include "enemies/nodes/MonsterNode.h"
#include "foundation/motion/TransformExtension.h"

using platform::NodeStatus;

void ExitAreaCantAttack_1::OnAwake() {
    if (!m_cComp) m_cComp = MonsterNode::FindBundle(*this);
}

void ExitAreaCantAttack_1::ListReferences(ReferenceList& refs) const {
    refs.Require("m_enemy", !m_enemy.Name().empty());
    refs.RequireBundle(*this, m_cComp, {BundlePart::Body, BundlePart::Animator, BundlePart::Attributes});
}

void ExitAreaCantAttack_1::OnStart() {
    MonsterNode::SetTrigger(m_cComp.Get(), MonsterNode::kRun);
}

// Returns Running in every case, so the walk cannot finish by itself. The speed is read anew each
// tick, so a change to it shows on the next one.
NodeStatus ExitAreaCantAttack_1::OnExecute() {
    if (!ReferencesReady(*this)) return NodeStatus::Running;
    m_moveSpeed = MonsterNode::MoveSpeed(m_cComp.Get());
    MonsterNode::SetAnimationSpeed(m_cComp.Get(), m_moveSpeed);
    MonsterNode::SetVelocityX(m_cComp.Get(), m_moveSpeed * MonsterNode::FacingX(*this));
    return NodeStatus::Running;
}

// The cleanup is the same whether or not the node was aborted.
void ExitAreaCantAttack_1::OnEnd(bool) {
    MonsterNode::SetAnimationSpeed(m_cComp.Get(), 1);
    MonsterNode::SetTrigger(m_cComp.Get(), MonsterNode::kIdle);
    if (platform::GameObject* enemy = m_enemy.Value()) TransformExtension::SetXLookAt(GetTransform(), *enemy);
}
