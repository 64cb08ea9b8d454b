/*
 * Times the attack window from the last press, testing its age before recording a new one.
 */
#include "battle/hero/attack/AttackWindowNode.h"

void AttackWindowNode::StartWindow() {
    m_continueAttack = true;
    m_timeInputAttack = Now();
}

void AttackWindowNode::UpdateWindow() {
    m_continueAttack = Now() - m_timeInputAttack < kWindow;
    if (Input().Attack()) m_timeInputAttack = Now();
}
