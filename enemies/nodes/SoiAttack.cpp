/*
 * Fires the attack trigger once and leaves the rest to animation events: OnAnimationEvent picks
 * the hit event by name and OnAttack turns it into an area hit.
 */
#include "enemies/nodes/SoiAttack.h"

#include "enemies/nodes/MonsterNode.h"

void SoiAttack::OnAwake() {
    if (!m_cComp) m_cComp = MonsterNode::FindBundle(*this);
}

void SoiAttack::ListReferences(ReferenceList& refs) const {
    refs.Require("m_attackRect", static_cast<bool>(m_attackRect));
    refs.Require("m_enemyLayer", m_enemyLayer != 0);
    refs.RequireBundle(*this, m_cComp, {BundlePart::Animator, BundlePart::Attributes});
}

void SoiAttack::OnStart() {
    MonsterNode::SetTrigger(m_cComp.Get(), MonsterNode::kAttack);
}

void SoiAttack::OnAttack(const platform::AnimationEvent&) {
    // Guards the dereference of m_attackRect, as an event does not wait for the node to start.
    if (!ReferencesReady(*this)) return;
    MonsterNode::HitRect(*this, m_cComp.Get(), *m_attackRect, m_enemyLayer);
}

void SoiAttack::OnAnimationEvent(const platform::AnimationEvent& event) {
    if (event.functionName == MonsterNode::kOnAttack) OnAttack(event);
}
