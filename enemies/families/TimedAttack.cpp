/*
 * Runs one attack as a cycle lasting 1 / attack speed seconds. OnStart stops the body, triggers
 * the clip and registers a callback for its finish; the callback ends the attack or idles away the
 * time left, and OnExecute polls the flag that results. Damage takes a separate path: the clip's
 * event reaches OnAttack, where the melee node hits a rectangle and the ranged one shoots a bullet
 * at the enemy.
 */
#include "enemies/families/TimedAttack.h"

#include "battle/bullet/Bullet.h"
#include "battle/live/DamageExtension.h"
#include "enemies/nodes/MonsterNode.h"
#include "foundation/utility/AnimatorExtension.h"
#include "foundation/utility/ComponentTimerExtension.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

using platform::NodeStatus;

void TimedAttack::OnAwake() {
    if (!m_cComp) m_cComp = MonsterNode::FindBundle(*this);
}

void TimedAttack::ListReferences(ReferenceList& refs) const {
    refs.RequireBundle(*this, m_cComp, {BundlePart::Body, BundlePart::Animator, BundlePart::Attributes});
}

// Returns a speed above zero for the division in OnStart. The fallback is used on every bad
// reading, but the warning is logged once per node.
float TimedAttack::CycleSpeed() {
    const float speed = MonsterNode::AttackSpeed(m_cComp.Get());
    if (speed > 0) return speed;
    if (!m_reportedSpeed) {
        m_reportedSpeed = true;
        platform::Log::Warning("<color=red>atk_speed " + std::to_string(speed) +
                                   " is not positive: the attack counts " +
                                   std::to_string(kLowestAttackSpeed) + "</color>",
                               GetGameObject().Name());
    }
    return kLowestAttackSpeed;
}

void TimedAttack::OnStart() {
    m_attackFinished = false;
    // Readiness is settled here for the whole run: if it fails, nothing is triggered and OnExecute
    // returns Failure.
    m_ready = ReferencesReady(*this);
    if (!m_ready) return;
    LiveComponents* bundle = m_cComp.Get();
    MonsterNode::SetVelocityX(bundle, 0);
    MonsterNode::SetTrigger(bundle, MonsterNode::kAttack);

    const float speed = CycleSpeed();
    // The floor applies to the clip only, not to the cycle. At speed 0.5 and a floor of 1 the clip
    // plays at 1 while the cycle still takes 2 seconds, so more of it is spent idle.
    MonsterNode::SetAnimationSpeed(bundle, speed >= m_minAnimationSpeed ? speed : m_minAnimationSpeed);
    // The callbacks hold a Ref instead of a bare this, so they can tell when the node is gone and
    // do nothing.
    platform::Ref<TimedAttack> self = this;
    AnimatorExtension::OnFinishAnimation(
        *bundle->animator, *this, MonsterNode::kAttack, 1 / speed,
        [self](float remaining) {
            TimedAttack* node = self.Get();
            if (!node) return;
            // No time is left in the cycle, so the attack ends without an idle rest.
            if (remaining == 0) {
                node->m_attackFinished = true;
                return;
            }
            MonsterNode::SetAnimationSpeed(node->m_cComp.Get(), 1);
            MonsterNode::SetTrigger(node->m_cComp.Get(), MonsterNode::kIdle);
            // The rest fills up the cycle: with 0.4 seconds remaining, the attack succeeds 0.4
            // seconds from now.
            ComponentTimerExtension::StartTimer(
                *node, remaining,
                [self] {
                    if (TimedAttack* rested = self.Get()) rested->m_attackFinished = true;
                },
                false);
        },
        kFinishAt);
}

NodeStatus TimedAttack::OnExecute() {
    if (!m_ready) return NodeStatus::Failure;
    return m_attackFinished ? NodeStatus::Success : NodeStatus::Running;
}

void TimedAttack::OnEnd(bool) {
    // A rest timer left running after an abort could set m_attackFinished during the next attack
    // and end it early.
    StopAllRoutines();
    MonsterNode::SetAnimationSpeed(m_cComp.Get(), 1);
}

void TimedAttack::OnAnimationEvent(const platform::AnimationEvent& event) {
    if (event.functionName == MonsterNode::kOnAttack) OnAttack(event);
}

void TimedMeleeAttack::ListReferences(ReferenceList& refs) const {
    TimedAttack::ListReferences(refs);
    refs.Require("m_rectAttack", static_cast<bool>(m_rectAttack));
    refs.Require("m_enemyMask", m_enemyMask != 0);
}

void TimedMeleeAttack::OnAttack(const platform::AnimationEvent&) {
    // Checked again because the event comes later than OnStart, and m_rectAttack is dereferenced
    // below.
    if (!ReferencesReady(*this)) return;
    MonsterNode::HitRect(*this, m_cComp.Get(), *m_rectAttack, m_enemyMask);
}

void TimedRangedAttack::ListReferences(ReferenceList& refs) const {
    TimedAttack::ListReferences(refs);
    refs.Require("m_attackPoint", static_cast<bool>(m_attackPoint));
    refs.RequireTemplate("m_bullet", m_bullet);
    refs.Require("m_enemy", !m_enemy.Name().empty());
}

void TimedRangedAttack::OnAttack(const platform::AnimationEvent&) {
    if (!ReferencesReady(*this)) return;
    Fire(MonsterNode::CurrentDamage(*this, m_cComp.Get()));
}

void TimedRangedAttack::Fire(const DamageInfo& request) {
    platform::GameObject* enemy = m_enemy.Value();
    platform::Template* bullet = GetWorld().GetResources().Load(m_bullet);
    platform::Transform* point = m_attackPoint.Get();
    // With no enemy, bullet template or attack point the shot is dropped silently, and the attack
    // cycle goes on.
    if (!enemy || !bullet || !point) return;
    const platform::Vec3 from = point->Position();
    // The direction is the full offset, not a unit vector: from (2, 1) to an enemy at (5, 1) it is
    // 3 along x.
    const platform::Vec3 direction = enemy->GetTransform().Position() - from;
    platform::GameObject* copy = GetWorld().Instantiate(*bullet);
    Bullet* shot = copy ? copy->GetComponent<Bullet>() : nullptr;
    if (!shot) {
        // A copy without a Bullet is destroyed, so that it does not stay behind in the scene.
        if (copy) GetWorld().Destroy(*copy);
        platform::Log::Error("<color=red>" + m_bullet + " has no Bullet</color>", GetGameObject().Name());
        return;
    }
    shot->Shoot(request, from, direction);
}
