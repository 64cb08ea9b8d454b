/*
 * Waits for input or the loss of ground and requests the matching state; standing on the ground
 * also renews the jumps and dashes.
 */
#include "battle/hero/states/IdleBase.h"

void IdleBase::OnStateBegin() {
    if (!Hero()) return;
    ResetTrigger("Jump");
    ResetTrigger("Fall");
    SetTrigger("Idle");
    // The counters are cleared only on the ground, so entering this state in mid-air does not hand
    // out extra jumps or dashes.
    if (Shared().onGround) {
        Shared().numberJumped = 0;
        Shared().numberDashed = 0;
    }
}

void IdleBase::OnStateUpdate() {
    if (!Hero()) return;
    ConditionToRun();
    ConditionToDash();
    ConditionToJump();
    ConditionToFall();
    ConditionToAttackOnGround();
}

void IdleBase::ConditionToRun() {
    if (Input().Horizontal() != 0) Transition(m_run);
}

void IdleBase::ConditionToDash() {
    if (Input().Dash()) Transition(m_dash);
}

bool IdleBase::ConditionToJump() {
    if (!Input().Jump()) return false;
    Transition(m_jump);
    return true;
}

void IdleBase::ConditionToFall() {
    if (!Shared().onGround) Transition(m_fall);
}

void IdleBase::ConditionToAttackOnGround() {
    if (Input().Attack()) Transition(m_attackOnGround);
}
