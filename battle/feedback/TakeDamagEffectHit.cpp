/*
 * OnTakeDamage first filters the hit by sender, side and cool-down, then stops the behaviour tree,
 * plays the animation, pushes the body and schedules Resume. The filters come before any change of
 * state, so an ignored hit neither extends the cool-down nor disturbs a pending resume.
 */
#include "battle/feedback/TakeDamagEffectHit.h"

#include "foundation/utility/IEUtility.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

void TakeDamagEffectHit::Awake() {
    m_cComp = GetGameObject().GetComponent<LiveComponents>();
    m_bhTree = GetGameObject().GetComponent<platform::BehaviourTree>();
    m_invulnerableRepulseTime = m_rangeInvulnerableRepulseTime.Random();
}

void TakeDamagEffectHit::OnTakeDamage(const DamageResult& result) {
    const platform::GameObject* sender = result.sender.Get();
    if (!result.repulse || !sender) return;
    const float toSender = sender->GetTransform().Position().x - GetTransform().Position().x;
    // The product is negative when the sender is behind. A monster at x 5 facing left (-1) reacts
    // to a sender at 3, since -2 * -1 = 2, and ignores one at 8, since 3 * -1 = -3.
    if (toSender * GetTransform().Right().x < 0) return;
    const double now = GetWorld().GetTime().Time();
    // With a drawn time of 2.4, a reaction at 10 seconds blocks others until 12.4. The initial
    // -999 lets the first hit through.
    if (now - m_lastTimeRepulse < m_invulnerableRepulseTime) return;

    // A resume left from an earlier reaction would restart the tree in the middle of this one.
    if (m_timer.Running()) IEUtility::Instance().StopRoutine(m_timer);
    m_timer = {};
    m_lastTimeRepulse = now;
    m_invulnerableRepulseTime = m_rangeInvulnerableRepulseTime.Random();

    LiveAttributes* attributes = result.receiverAttr.Get();
    // Falls back on the fighter's own attributes; with none at all it counts as dead and is not
    // resumed.
    if (!attributes && m_cComp) attributes = m_cComp->attributes.Get();
    const bool alive = attributes && attributes->remainingHP > 0;
    if (platform::BehaviourTree* tree = m_bhTree.Get()) tree->StopBehaviour();
    if (alive)
        if (platform::Animator* animator = m_cComp ? m_cComp->animator.Get() : nullptr)
            animator->Play(kHitState, 0, m_offset);

    if (!result.repulseZero) DayLui(*sender);

    if (!alive) return;  // a killing hit leaves the tree stopped for good
    platform::Ref<TakeDamagEffectHit> self = this;
    m_timer = IEUtility::StartTimer(
        [self] {
            if (TakeDamagEffectHit* hit = self.Get()) hit->Resume();
        },
        m_duration, false);
}

void TakeDamagEffectHit::Resume() {
    m_timer = {};
    LiveAttributes* attributes = m_cComp ? m_cComp->attributes.Get() : nullptr;
    platform::BehaviourTree* tree = m_bhTree.Get();
    // Checked again because a later hit may have killed the monster during the wait, even one the
    // cool-down ignored.
    if (tree && attributes && attributes->remainingHP > 0) tree->StartBehaviour();
}

void TakeDamagEffectHit::DayLui(const platform::GameObject& sender) {
    platform::Rigidbody2D* body = m_cComp ? m_cComp->body.Get() : nullptr;
    if (!body) return;
    const platform::Vec3 from = sender.GetTransform().Position();
    const platform::Vec3 to = GetTransform().Position();
    platform::Vec2 away{to.x - from.x, to.y - from.y};
    const float length = away.Magnitude();
    if (!(length > 1e-6f)) return;
    // Dividing by the length makes the push equally strong at any distance: an offset of (3, 4)
    // with a force of 5 gives an impulse of (3, 4).
    body->AddForce(away / length * m_repulsiveForce, platform::ForceMode2D::Impulse);
}
