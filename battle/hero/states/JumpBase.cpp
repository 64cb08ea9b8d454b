/*
 * Launches the hero with one impulse, then tests the exits and steers on each update. The time and
 * input stored at the launch decide when landing counts, when another jump may follow and how long
 * the launch momentum is kept.
 */
#include "battle/hero/states/JumpBase.h"

#include "platform/physics/Rigidbody2D.h"

void JumpBase::OnStateBegin() {
    if (!Hero()) return;
    m_exitGrounded = !Shared().onGround;
    Shared().numberJumped += 1;
    m_horizontalBegin = Input().Horizontal();
    platform::Rigidbody2D& body = Body();
    // Clearing the vertical speed first gives a second jump the same lift whether the hero was
    // rising or falling.
    body.SetVelocity({body.Velocity().x, 0});
    body.AddForce({0, Config().jumpForce}, platform::ForceMode2D::Impulse);
    SetTrigger("Jump");
    m_timeStartJump = Now();
}

void JumpBase::OnStateUpdate() {
    if (!Hero()) return;
    m_exitGrounded = !Shared().onGround;
    m_horizontal = Input().Horizontal();
    ConditionToIdle();
    ConditionToRun();
    ConditionToDash();
    ConditionToJump();
    ConditionToAttackOnAir();
    CharacterMotion::Flip(GetTransform(), m_horizontal);
    SteerInAir();
}

void JumpBase::OnStateEnd(const platform::State*) {
    ResetTrigger("Jump");
    if (m_cComp) m_cComp->SetTrailActive(false);
}

void JumpBase::ConditionToIdle() {
    // The ground flag may still be set just after take-off; without the delay the jump could end
    // as it starts.
    if (Shared().onGround && SinceStart() > 0.2 && m_horizontal == 0) Transition(m_idle);
}

void JumpBase::ConditionToRun() {
    if (Shared().onGround && SinceStart() > 0.2 && m_horizontal != 0) Transition(m_run);
}

void JumpBase::ConditionToDash() {
    if (Input().Dash() && Shared().numberDashed < Config().maxDash) Transition(m_dash);
}

void JumpBase::ConditionToJump() {
    // numberJumped already includes the current jump: with maxJump 2 it is 1 during the first,
    // which allows one more, and 2 during the second, which allows none.
    if (Input().Jump() && Shared().numberJumped < Config().maxJump && SinceStart() > m_timeBreakJump)
        Transition(*this);
}

void JumpBase::ConditionToAttackOnAir() {
    if (Input().Attack()) Transition(m_attackOnAir);
}

void JumpBase::SteerInAir() {
    platform::Rigidbody2D& body = Body();
    if (platform::Mathf::Abs(body.Velocity().x) >= 0.05f && m_horizontalBegin == m_horizontal) return;
    m_horizontalBegin = kSteering;
    CharacterMotion::SmoothHorizontal(body, m_horizontal * Config().moveOnAirSpeed, m_currentVelocity,
                                      m_smoothTime);
}
