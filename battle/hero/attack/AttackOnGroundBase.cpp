/*
 * Drives the ground attack from its trigger to its exit. Each update refreshes the window and the
 * horizontal input first, since the Idle and Run tests read both; the turn comes after the
 * requests.
 */
#include "battle/hero/attack/AttackOnGroundBase.h"

void AttackOnGroundBase::OnStateBegin() {
    if (!Hero()) return;
    SetTrigger("Attack On Ground");
    if (m_cComp->animator && Attributes()) m_cComp->animator->SetSpeed(Attributes()->atk_speed.Value());
    StartWindow();
}

void AttackOnGroundBase::OnStateUpdate() {
    if (!Hero()) return;
    UpdateWindow();
    m_horizontal = Input().Horizontal();
    ConditionToIdle();
    ConditionToRun();
    ConditionToFall();
    ConditionToJump();
    ConditionToDash();
    CharacterMotion::Flip(GetTransform(), m_horizontal);
}

void AttackOnGroundBase::OnStateEnd(const platform::State*) {
    // The animator was set to the hero's attack speed on begin; without this the next state's
    // animation would keep playing at that rate.
    if (m_cComp && m_cComp->animator) m_cComp->animator->SetSpeed(1);
}

void AttackOnGroundBase::ConditionToIdle() {
    if (!m_continueAttack && m_horizontal == 0) Transition(m_idle);
}

void AttackOnGroundBase::ConditionToRun() {
    if (!m_continueAttack && m_horizontal != 0) Transition(m_run);
}

void AttackOnGroundBase::ConditionToDash() {
    if (Input().Dash()) Transition(m_dash);
}

void AttackOnGroundBase::ConditionToJump() {
    if (Input().Jump()) Transition(m_jump);
}

void AttackOnGroundBase::ConditionToFall() {
    if (!Shared().onGround) Transition(m_fall);
}
