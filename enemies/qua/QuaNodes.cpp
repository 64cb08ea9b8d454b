/*
 * Flies the crow to its attack position, lets it shoot and sends it into a dive, one tick per
 * OnExecute call. The dive keeps its state in the node: OnStart clears it, TurningBack reads it,
 * and OnExecute picks Dive or Climb from it. Once the turn back is stored, control stays with
 * Climb until the crow has levelled off, and only the next OnStart allows another dive.
 */
#include "enemies/qua/QuaNodes.h"

#include "enemies/nodes/MonsterNode.h"
#include "foundation/motion/BodyMotionExtension.h"
#include "foundation/motion/TransformExtension.h"
#include "platform/core/World.h"

using platform::NodeStatus;
using platform::Vec2;

namespace Monster::Qua {

NodeStatus FlyToAttackPosition::OnExecute() {
    if (!ReferencesReady(*this)) return NodeStatus::Running;
    Steer();
    platform::GameObject* enemy = m_enemy.Value();
    if (!enemy) return NodeStatus::Running;
    return FaceAndArrive(*enemy) ? NodeStatus::Failure : NodeStatus::Running;
}

NodeStatus AttackAction::OnExecute() {
    // With no body the easing is skipped and the attack still runs. At dt 0.02 the vertical speed
    // changes by at most 0.06.
    if (platform::Rigidbody2D* body = m_cComp ? m_cComp->body.Get() : nullptr)
        BodyMotionExtension::VelocityYTowards(*body, 0, kLevelOff * GetWorld().GetTime().DeltaTime());
    return TimedRangedAttack::OnExecute();
}

void AttackAction_OBS::OnAwake() {
    if (!m_cComp) m_cComp = MonsterNode::FindBundle(*this);
}

void AttackAction_OBS::ListReferences(ReferenceList& refs) const {
    refs.Require("m_enemy", !m_enemy.Name().empty());
    refs.RequireBundle(*this, m_cComp, {BundlePart::Body});
}

void AttackAction_OBS::OnStart() {
    m_startTime = GetWorld().GetTime().Time();
    // The same node dives again later, so a touch left from the last dive would end the new one on
    // its first tick.
    m_touchedEnemy = false;
    m_turnedBack = false;
}

bool AttackAction_OBS::TurningBack() const {
    return m_turnedBack || GetWorld().GetTime().Time() - m_startTime > m_timeOut || m_touchedEnemy ||
           m_enemy.Value() == nullptr;
}

void AttackAction_OBS::Dive(platform::Rigidbody2D& body, const platform::GameObject& enemy, float dt) {
    const platform::Vec3 direction =
        (enemy.GetTransform().Position() - GetTransform().Position()).Normalized();
    BodyMotionExtension::AddForceLimitVelocity(body, Vec2(direction) * m_followForce, m_maxSpeed);
    const float y = GetTransform().Position().y;
    if (y < 1.5f)
        BodyMotionExtension::SetVelocityY(body, platform::Mathf::Lerp(body.Velocity().y, 0, 2 * dt));
    TransformExtension::RightLookAt2D(GetTransform(), body.Velocity());
    // Uses the touch flag for a low crow too; this tick still counts as diving, and the turn comes
    // on the next.
    if (GetTransform().Position().y < 1) m_touchedEnemy = true;
}

NodeStatus AttackAction_OBS::Climb(platform::Rigidbody2D& body, float dt) {
    if (GetTransform().Position().y < 2) {
        Vec2 velocity = body.Velocity() + Vec2::Up() * (m_followForce * 1.5f) * dt;
        if (velocity.Magnitude() > m_maxSpeed) velocity = velocity.Normalized() * m_maxSpeed;
        body.SetVelocity(velocity);
        TransformExtension::RightLookAt2D(GetTransform(), velocity);
        return NodeStatus::Running;
    }
    BodyMotionExtension::SetVelocityY(body, platform::Mathf::Lerp(body.Velocity().y, 0, 2 * dt));
    TransformExtension::RightLookAt2D(GetTransform(), body.Velocity());
    if (platform::Mathf::Abs(body.Velocity().y) >= 0.05f) return NodeStatus::Running;
    BodyMotionExtension::SetVelocityY(body, 0);
    TransformExtension::RightLookAt2D(GetTransform(), body.Velocity());
    return NodeStatus::Success;
}

NodeStatus AttackAction_OBS::OnExecute() {
    if (!ReferencesReady(*this)) return NodeStatus::Failure;
    platform::Rigidbody2D& body = *m_cComp->body;
    const float dt = GetWorld().GetTime().DeltaTime();
    // Stored before the enemy is used: a false result also proves that m_enemy is not null for the
    // dereference below.
    m_turnedBack = TurningBack();
    if (!m_turnedBack) {
        Dive(body, *m_enemy.Value(), dt);
        return NodeStatus::Running;
    }
    return Climb(body, dt);
}

}  // namespace Monster::Qua
