/*
 * Turns move speed and facing into body velocity, tick by tick. GroundMove holds the shared start,
 * tick and end; FixedSpeedMove replaces only the tick, and GatedMove adds a flag that clip events
 * open and close. A tick returns Running even when references are missing and nothing was driven.
 */
#include "enemies/families/Moves.h"

#include "enemies/nodes/MonsterNode.h"

using platform::NodeStatus;

void GroundMove::OnAwake() {
    if (!m_cComp) m_cComp = MonsterNode::FindBundle(*this);
}

void GroundMove::ListReferences(ReferenceList& refs) const {
    refs.RequireBundle(*this, m_cComp, {BundlePart::Body, BundlePart::Animator, BundlePart::Attributes});
}

void GroundMove::OnStart() {
    MonsterNode::SetTrigger(m_cComp.Get(), MonsterNode::kRun);
    MonsterNode::SetAnimationSpeed(m_cComp.Get(), m_moveSpeed);
}

void GroundMove::Drive() {
    m_moveSpeed = MonsterNode::MoveSpeed(m_cComp.Get());
    MonsterNode::SetAnimationSpeed(m_cComp.Get(), m_moveSpeed);
    // Facing gives the sign: at facing -1 and speed 3 the velocity is -3.
    MonsterNode::SetVelocityX(m_cComp.Get(), MonsterNode::FacingX(*this) * m_moveSpeed);
}

NodeStatus GroundMove::OnExecute() {
    if (ReferencesReady(*this)) Drive();
    return NodeStatus::Running;
}

void GroundMove::OnEnd(bool) {
    MonsterNode::SetAnimationSpeed(m_cComp.Get(), 1);
}

// Drive is not called, so m_moveSpeed is never overwritten and the animation keeps the speed
// OnStart gave it.
NodeStatus FixedSpeedMove::OnExecute() {
    if (ReferencesReady(*this))
        MonsterNode::SetVelocityX(m_cComp.Get(), MonsterNode::FacingX(*this) * m_moveSpeed);
    return NodeStatus::Running;
}

void GatedMove::OnStart() {
    GroundMove::OnStart();
    // Each run waits for its own StartMove; a gate left open would move the body before the clip
    // allows it.
    m_move = false;
    // The clip must play for its StartMove to come: on a first run (no last speed yet) it plays at
    // the live move speed rather than standing still for good.
    if (m_moveSpeed == 0)
        MonsterNode::SetAnimationSpeed(m_cComp.Get(), MonsterNode::MoveSpeed(m_cComp.Get()));
}

NodeStatus GatedMove::OnExecute() {
    if (m_move && ReferencesReady(*this)) Drive();
    return NodeStatus::Running;
}

void GatedMove::OnEnd(bool aborted) {
    GroundMove::OnEnd(aborted);
    m_move = false;
}

void GatedMove::OnAnimationEvent(const platform::AnimationEvent& event) {
    if (event.functionName == "StartMove") StartMove(event);
    if (event.functionName == "EndMove") EndMove(event);
}

void GatedMove::StartMove(const platform::AnimationEvent&) {
    m_move = true;
}

void GatedMove::EndMove(const platform::AnimationEvent&) {
    m_move = false;
}
