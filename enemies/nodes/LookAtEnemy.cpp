/*
 * Turns the monster around after a random delay, or only tests whether it faces away. The service
 * polls on each update and hands the wait to a routine; m_waitingTurn, shared by the two, keeps a
 * second turn from starting. The action counts its delay in OnExecute instead. The service and
 * both decorators use the same facing test, which is false without an enemy.
 */
#include "enemies/nodes/LookAtEnemy.h"

#include "enemies/nodes/MonsterNode.h"
#include "foundation/motion/TransformExtension.h"
#include "platform/core/World.h"

using platform::GameObject;
using platform::NodeStatus;

void LookAtEnemy::OnAwake() {
    if (!m_cComp) m_cComp = MonsterNode::FindBundle(*this);
}

void LookAtEnemy::ListReferences(ReferenceList& refs) const {
    refs.Require("m_enemy", !m_enemy.Name().empty());
    // The animator is needed only to fire the trigger, so with an empty trigger the node works
    // without a bundle.
    if (!m_triggerAnim.empty()) refs.RequireBundle(*this, m_cComp, {BundlePart::Animator});
}

void LookAtEnemy::OnUpdate() {
    if (m_waitingTurn || !ReferencesReady(*this)) return;
    // The full name is needed because this class and the namespace are both called LookAtEnemy.
    if (Monster::LookAtEnemy::FacesAwayFromEnemy(*this, m_enemy)) StartRoutine(DelayedTurn());
}

platform::Routine LookAtEnemy::DelayedTurn() {
    // Set before the first wait and before the event, so updates during the wait return early and
    // a listener reading WaitingTurn() gets true.
    m_waitingTurn = true;
    m_OnStartWaitTurn.Invoke();
    if (!m_triggerAnim.empty()) MonsterNode::SetTrigger(m_cComp.Get(), m_triggerAnim);
    platform::Routine turn = MonsterNode::TurnToEnemyAfter(*this, m_enemy, m_rangeDelay.Random());
    co_await turn;
    // Cleared before the end event, so its listeners already see the turn as over.
    m_waitingTurn = false;
    m_OnEndWaitTurn.Invoke();
}

namespace Monster::LookAtEnemy {

bool FacesAwayFromEnemy(const platform::Component& node, const platform::BBParameter<GameObject*>& enemy) {
    GameObject* target = enemy.Value();
    return target && !TransformExtension::IsXLookAt(node.GetTransform(), *target);
}

void LookAtEnemyAction::OnAwake() {
    if (!m_cComp) m_cComp = MonsterNode::FindBundle(*this);
}

void LookAtEnemyAction::ListReferences(ReferenceList& refs) const {
    if (!m_triggerAnim.empty()) refs.RequireBundle(*this, m_cComp, {BundlePart::Animator});
}

void LookAtEnemyAction::OnStart() {
    m_delayTime = m_rangeDelay.Random();
    if (!m_triggerAnim.empty()) MonsterNode::SetTrigger(m_cComp.Get(), m_triggerAnim);
    m_startTime = GetWorld().GetTime().Time();
}

NodeStatus LookAtEnemyAction::OnExecute() {
    if (GetWorld().GetTime().Time() - m_startTime <= m_delayTime) return NodeStatus::Running;
    // Turns to the other side whatever it faces: the action has no enemy parameter, so the choice
    // of moment belongs to the tree.
    TransformExtension::FlipX(GetTransform());
    return NodeStatus::Success;
}

bool LookAtEnemyDecorator::Condition() {
    return FacesAwayFromEnemy(*this, m_enemy);
}

void LookAtEnemyDecorator::ListReferences(ReferenceList& refs) const {
    refs.Require("m_enemy", !m_enemy.Name().empty());
}

bool LookAtEnemyV2Decorator::Condition() {
    if (m_ignoreWhenTrue.Value()) return false;
    return FacesAwayFromEnemy(*this, m_enemy);
}

void LookAtEnemyV2Decorator::ListReferences(ReferenceList& refs) const {
    refs.Require("m_ignoreWhenTrue", !m_ignoreWhenTrue.Name().empty());
    refs.Require("m_enemy", !m_enemy.Name().empty());
}

}  // namespace Monster::LookAtEnemy
