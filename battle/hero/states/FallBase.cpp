/*
 * Tests the ways out of a fall, then steers the hero. The horizontal input is read once per
 * update, before the tests and the steering that use it.
 */
#include "battle/hero/states/FallBase.h"

#include "battle/hero/states/JumpBase.h"
#include "platform/physics/Rigidbody2D.h"

void FallBase::OnStateBegin() {
    if (!Hero()) return;
    SetTrigger("Jump");  // the air animation
    m_horizontalBegin = Input().Horizontal();
}

void FallBase::OnStateUpdate() {
    if (!Hero()) return;
    m_horizontal = Input().Horizontal();
    ConditionToIdle();
    ConditionToRun();
    ConditionToDash();
    ConditionToJump();
    ConditionToAttackOnAir();
    SteerInAir();
}

void FallBase::OnStateEnd(const platform::State*) {
    ResetTrigger("Jump");
}

void FallBase::ConditionToIdle() {
    if (Shared().onGround && m_horizontal == 0) Transition(m_idle);
}

void FallBase::ConditionToRun() {
    if (Shared().onGround && m_horizontal != 0) Transition(m_run);
}

void FallBase::ConditionToDash() {
    if (Input().Dash() && Shared().numberDashed < Config().maxDash) Transition(m_dash);
}

void FallBase::ConditionToJump() {
    if (Input().Jump() && Shared().numberJumped < Config().maxJump) Transition(m_jump);
}

void FallBase::ConditionToAttackOnAir() {
    if (Input().Attack()) Transition(m_attackOnAir);
}

void FallBase::SteerInAir() {
    platform::Rigidbody2D& body = Body();
    // The momentum from before the fall is kept while this holds. A hero dropping straight down
    // has a horizontal speed of 0, so it steers from the first update.
    if (m_horizontalBegin == m_horizontal && body.Velocity().x != 0) return;
    // Overwrites the remembered input with a marker far outside normal axis values, so the test
    // above stops matching and steering stays on until the next fall begins.
    m_horizontalBegin = JumpBase::kSteering;
    CharacterMotion::SmoothHorizontal(body, m_horizontal * Config().moveOnAirSpeed, m_currentVelocity,
                                      m_smoothTime);
    CharacterMotion::Flip(GetTransform(), m_horizontal);
}
