/*
 * Holds a monster back until it has grown, and lets it watch both sides for an enemy. GrowUp keeps
 * the collider and the behaviour tree off until its timer fires, while DetectEnemyAction polls two
 * radar boxes each tick and turns the monster toward the side that sees something. With a
 * reference missing, the detector just keeps running and GrowUp starts no timer.
 */
#include "enemies/hoaanthit/HoaAnThitNodes.h"

#include "enemies/nodes/MonsterNode.h"
#include "foundation/utility/ComponentTimerExtension.h"

using platform::NodeStatus;

namespace Monster::HoaAnThit {

void DetectEnemyAction::OnAwake() {
    if (!m_cComp) m_cComp = MonsterNode::FindBundle(*this);
    m_originalRadarLeft = m_radarLeft;
    m_originalRadarRight = m_radarRight;
}

void DetectEnemyAction::ListReferences(ReferenceList& refs) const {
    refs.Require("m_radarLeft", static_cast<bool>(m_radarLeft));
    refs.Require("m_radarRight", static_cast<bool>(m_radarRight));
    refs.Require("m_enemyLayer", m_enemyLayer != 0);
}

void DetectEnemyAction::OnStart() {
    MonsterNode::SetTrigger(m_cComp.Get(), MonsterNode::kIdle);
}

NodeStatus DetectEnemyAction::OnExecute() {
    if (!ReferencesReady(*this)) return NodeStatus::Running;
    const bool left = MonsterNode::AnyInRect(*m_radarLeft, m_enemyLayer);
    const bool right = MonsterNode::AnyInRect(*m_radarRight, m_enemyLayer);
    if (!left && !right) return NodeStatus::Running;
    // Both branches assign from the pair noted on wake instead of swapping the current one, so a
    // second sighting on the same side changes nothing. After a turn to the left, the box that was
    // on the right lies on the left and so becomes m_radarLeft.
    if (right && !left) {
        GetTransform().SetRotation(platform::Quat::Identity());
        m_radarLeft = m_originalRadarLeft;
        m_radarRight = m_originalRadarRight;
    } else if (left && !right) {
        GetTransform().SetRotation(platform::Quat::Euler(0, 180, 0));
        m_radarLeft = m_originalRadarRight;
        m_radarRight = m_originalRadarLeft;
    }
    return NodeStatus::Success;
}

void GrowUp::ListReferences(ReferenceList& refs) const {
    refs.Require("m_colliderTakeDamage", static_cast<bool>(m_colliderTakeDamage));
    refs.Require("m_behaviourTree", static_cast<bool>(m_behaviourTree));
}

void GrowUp::Awake() {
    if (platform::Collider2D* collider = m_colliderTakeDamage.Get()) collider->SetEnabled(false);
    if (platform::BehaviourTree* tree = m_behaviourTree.Get()) tree->StopBehaviour();
}

void GrowUp::OnStateBegin() {
    // Only the first begin counts; entering the state again must not start a second timer.
    if (m_begun) return;
    m_begun = true;
    if (!ReferencesReady(*this)) return;
    // The timer may fire after the node is gone, so the callback holds a Ref and looks it up
    // again.
    platform::Ref<GrowUp> self = this;
    ComponentTimerExtension::StartTimer(
        *this, m_growDuration,
        [self] {
            GrowUp* node = self.Get();
            if (!node) return;
            node->m_grown = true;
            // A flower taken out while growing (a kill-all) stays out.
            LiveInfo* info = node->GetGameObject().GetComponent<LiveInfo>();
            if (info && info->Status() != LiveStatus::Live) return;
            if (platform::Collider2D* collider = node->m_colliderTakeDamage.Get()) collider->SetEnabled(true);
            if (platform::BehaviourTree* tree = node->m_behaviourTree.Get()) tree->StartBehaviour();
        },
        false);
}

}  // namespace Monster::HoaAnThit
