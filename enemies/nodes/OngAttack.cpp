/*
 * Moves the monster onto the enemy by a tween and succeeds once a timer raises m_canFinishAttack.
 * OnStart prepares the flags that OnExecute only reads, while the hit arrives separately through
 * OnAnimationEvent.
 */
#include "enemies/nodes/OngAttack.h"

#include "enemies/nodes/MonsterNode.h"
#include "foundation/utility/IEUtility.h"
#include "platform/tween/Tweens.h"

using platform::NodeStatus;

void OngAttack::OnAwake() {
    if (!m_cComp) m_cComp = MonsterNode::FindBundle(*this);
}

void OngAttack::ListReferences(ReferenceList& refs) const {
    refs.Require("m_rectAttack", static_cast<bool>(m_rectAttack));
    refs.Require("m_enemyLayer", m_enemyLayer != 0);
    refs.Require("m_enemy", !m_enemy.Name().empty());
    refs.RequireBundle(*this, m_cComp, {BundlePart::Animator, BundlePart::Attributes});
}

void OngAttack::OnStart() {
    // Raised before the enemy check, so even a start that fails outdates older timers. If dash 1
    // is aborted and dash 2 starts 0.4 s after it, the first timer fires at 0.6 s, finds 2 instead
    // of 1 and does nothing; dash 2 finishes at 1.0 s.
    ++m_dash;
    m_canFinishAttack = false;
    platform::GameObject* enemy = m_enemy.Value();
    m_noEnemy = !enemy;
    if (!enemy) return;
    MonsterNode::SetTrigger(m_cComp.Get(), MonsterNode::kAttack);
    platform::Tweens::Move(GetTransform(), enemy->GetTransform().Position(), kDashDuration);
    platform::Ref<OngAttack> self = this;
    const uint64_t dash = m_dash;
    IEUtility::StartTimer(
        [self, dash] {
            if (OngAttack* node = self.Get(); node && node->m_dash == dash) node->m_canFinishAttack = true;
        },
        kFinishAfter, false);
}

NodeStatus OngAttack::OnExecute() {
    if (m_noEnemy) return NodeStatus::Failure;
    return m_canFinishAttack ? NodeStatus::Success : NodeStatus::Running;
}

void OngAttack::OnAttack(const platform::AnimationEvent&) {
    // The event can arrive while the node is not running, and m_rectAttack is dereferenced below.
    if (!ReferencesReady(*this)) return;
    MonsterNode::HitRect(*this, m_cComp.Get(), *m_rectAttack, m_enemyLayer);
}

void OngAttack::OnAnimationEvent(const platform::AnimationEvent& event) {
    if (event.functionName == MonsterNode::kOnAttack) OnAttack(event);
}
