/*
 * Reads the input, tests the exits, then turns the hero and moves it. The movement is applied even
 * in a frame that requested another state.
 */
#include "battle/hero/states/RunBase.h"

void RunBase::OnStateBegin() {
    if (!Hero()) return;
    SetTrigger("Run");
    Shared().numberJumped = 0;
    Shared().numberDashed = 0;
}

void RunBase::OnStateUpdate() {
    if (!Hero()) return;
    m_horizontal = Input().Horizontal();
    ConditionToIdle();
    ConditionToDash();
    ConditionToJump();
    ConditionToFall();
    ConditionToAttackOnGround();
    CharacterMotion::Flip(GetTransform(), m_horizontal);
    // Without attributes the target speed is 0, so the hero slows to a stop.
    const float speed = Attributes() ? Attributes()->move_speed.Value() : 0.0f;
    CharacterMotion::SmoothHorizontal(Body(), m_horizontal * speed, m_currentVelocity, m_smoothTime);
}

void RunBase::OnStateEnd(const platform::State*) {
    ResetTrigger("Run");
}

void RunBase::ConditionToIdle() {
    if (m_horizontal != 0)
        m_numberFrame = 0;
    else
        ++m_numberFrame;
    // The short wait lets the input pass through 0 during a quick change of direction without
    // dropping to Idle: three empty updates followed by input set the count back to 0.
    if (m_numberFrame >= 4) Transition(m_idle);
}

void RunBase::ConditionToDash() {
    if (Input().Dash()) Transition(m_dash);
}

void RunBase::ConditionToJump() {
    if (Input().Jump()) Transition(m_jump);
}

void RunBase::ConditionToFall() {
    if (!Shared().onGround) Transition(m_fall);
}

void RunBase::ConditionToAttackOnGround() {
    if (Input().Attack()) Transition(m_attackOnGround);
}
