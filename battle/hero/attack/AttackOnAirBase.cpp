/*
 * Updates the window before the exit tests, because the fall test reads the flag that the update
 * sets. A dash is tested last, so its request overrides a landing or a fall in the same frame.
 */
#include "battle/hero/attack/AttackOnAirBase.h"

void AttackOnAirBase::OnStateBegin() {
    if (!Hero()) return;
    SetTrigger("Attack On Air");
    StartWindow();
}

void AttackOnAirBase::OnStateUpdate() {
    if (!Hero()) return;
    UpdateWindow();
    ConditionToIdle();
    ConditionToFall();
    ConditionToDash();
}

void AttackOnAirBase::OnStateEnd(const platform::State*) {
    if (m_cComp) m_cComp->SetTrailActive(false);
}

void AttackOnAirBase::ConditionToIdle() {
    if (Shared().onGround) Transition(m_idle);
}

void AttackOnAirBase::ConditionToDash() {
    if (Input().Dash()) Transition(m_dash);
}

void AttackOnAirBase::ConditionToFall() {
    if (!Shared().onGround && !m_continueAttack) Transition(m_fall);
}
