/*
 * Holds a fixed velocity until the dash time runs out, then lets the exit tests that wait for
 * m_continueDash through. The flag is refreshed before those tests and before the velocity is
 * written.
 */
#include "battle/hero/states/DashBase.h"

#include "platform/physics/Rigidbody2D.h"

void DashBase::OnStateBegin() {
    if (!Hero()) return;
    m_timeBegin = Now();
    // The facing is read once, so input during the dash cannot change its direction.
    m_dashVelocity = {Config().dashSpeed * GetTransform().Right().x, 0};
    m_cComp->SetTrailActive(true);
    SetTrigger("Dash");
    // Counts towards maxDash, which the jump and fall states test; the idle and run states set it
    // back to 0.
    Shared().numberDashed += 1;
}

void DashBase::OnStateUpdate() {
    if (!Hero()) return;
    m_continueDash = Now() - m_timeBegin < Config().dashDuration;
    ConditionTransition();
    Dash();
}

void DashBase::OnStateEnd(const platform::State* next) {
    if (!Hero()) return;
    if (Enters(next, m_jump) || Enters(next, m_attackOnAir)) return;
    m_cComp->SetTrailActive(false);
    Body().SetVelocity({0, 0});
}

void DashBase::Dash() {
    if (m_continueDash) Body().SetVelocity(m_dashVelocity);
}

void DashBase::ConditionTransition() {
    ConditionToJump();
    ConditionToAttackOnAir();
    ConditionToAttackOnGround();
    ConditionToIdle();
    ConditionToRun();
    ConditionToFall();
}

void DashBase::ConditionToRun() {
    if (!m_continueDash && Input().Horizontal() != 0) Transition(m_run);
}

void DashBase::ConditionToIdle() {
    if (!m_continueDash && Input().Horizontal() == 0) Transition(m_idle);
}

void DashBase::ConditionToJump() {
    if (Input().Jump() && Shared().numberJumped < Config().maxJump) Transition(m_jump);
}

void DashBase::ConditionToFall() {
    if (!m_continueDash && !Shared().onGround) Transition(m_fall);
}

void DashBase::ConditionToAttackOnAir() {
    if (!Shared().onGround && Input().Attack()) Transition(m_attackOnAir);
}

void DashBase::ConditionToAttackOnGround() {
    // With a dashDuration of 0.3, an Attack press on the ground is ignored until more than 0.15 s
    // have passed.
    if (Shared().onGround && Now() - m_timeBegin > Config().dashDuration * 0.5 && Input().Attack())
        Transition(m_attackOnGround);
}
