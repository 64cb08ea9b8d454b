/*
 * Pushes the body one steering step toward the blackboard position each tick, then corrects the
 * facing and tests the distance. Speed, target and enemy are read afresh every tick, so a moving
 * target is followed without restarting the node.
 */
#include "enemies/nodes/FlyToAttackPosition.h"

#include "enemies/nodes/MonsterNode.h"
#include "enemies/nodes/SteeringFlight.h"
#include "foundation/motion/TransformExtension.h"
#include "platform/core/World.h"

using platform::NodeStatus;
using platform::Vec2;

void FlyToAttackPosition::OnAwake() {
    if (!m_cComp) m_cComp = MonsterNode::FindBundle(*this);
}

void FlyToAttackPosition::ListReferences(ReferenceList& refs) const {
    refs.Require("m_attackPos", !m_attackPos.Name().empty());
    refs.Require("m_enemy", !m_enemy.Name().empty());
    refs.RequireBundle(*this, m_cComp, {BundlePart::Body, BundlePart::Attributes});
}

void FlyToAttackPosition::OnStart() {
    MonsterNode::SetTrigger(m_cComp.Get(), MonsterNode::kRun);
}

void FlyToAttackPosition::Steer() {
    platform::Rigidbody2D* body = m_cComp ? m_cComp->body.Get() : nullptr;
    if (!body) return;
    SteeringFlight::Step(*body, MonsterNode::Position2D(*this), Vec2(m_attackPos.Value()),
                         MonsterNode::MoveSpeed(m_cComp.Get()), m_brakeMulti,
                         GetWorld().GetTime().DeltaTime());
}

bool FlyToAttackPosition::FaceAndArrive(const platform::GameObject& enemy) {
    // Tested first, so the facing is written only when it is wrong.
    if (!TransformExtension::IsXLookAt(GetTransform(), enemy))
        TransformExtension::SetXLookAt(GetTransform(), enemy);
    // The comparison is strict: with the default 0.65 a distance of 0.65 keeps flying and 0.64
    // arrives.
    return Vec2::Distance(Vec2(m_attackPos.Value()), MonsterNode::Position2D(*this)) <
           m_approximationAttackPos;
}

NodeStatus FlyToAttackPosition::OnExecute() {
    if (!ReferencesReady(*this)) return NodeStatus::Running;
    platform::GameObject* enemy = m_enemy.Value();
    // Leaving before Steer keeps the body's velocity as the last step set it.
    if (!enemy) return NodeStatus::Running;
    Steer();
    return FaceAndArrive(*enemy) ? NodeStatus::Failure : NodeStatus::Running;
}
