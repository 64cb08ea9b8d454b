#pragma once
// The part both basic attacks share: the attack goes on while the last Attack press is younger than
// 0.3 s of game time. A press in the frame the window closes still ends it.

#include "battle/hero/CharacterStateNode.h"

class AttackWindowNode : public CharacterStateNode {
public:
    static constexpr double kWindow = 0.3;

protected:
    // On begin: the window opens now.
    void StartWindow();
    // Each frame, before the conditions.
    void UpdateWindow();

    bool m_continueAttack = false;
    double m_timeInputAttack = 0;
};
