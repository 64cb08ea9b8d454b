#pragma once
// The general part of the hero's ground attack: the animation trigger "Attack On Ground" played at the
// hero's current atk_speed, the 0.3 s window and the way out. Each frame: Idle or Run once the window
// has closed (by the input), Fall (off the ground), Jump, Dash (no counter limits); the last request
// wins. The hero may turn between blows.

#include "battle/hero/attack/AttackWindowNode.h"

class AttackOnGroundBase : public AttackWindowNode {
public:
    platform::TransitionLink m_idle;
    platform::TransitionLink m_run;
    platform::TransitionLink m_jump;
    platform::TransitionLink m_dash;
    platform::TransitionLink m_fall;

    void OnStateBegin() override;
    void OnStateUpdate() override;
    void OnStateEnd(const platform::State* next) override;

protected:
    virtual void ConditionToIdle();
    virtual void ConditionToRun();
    virtual void ConditionToDash();
    virtual void ConditionToJump();
    virtual void ConditionToFall();

    float m_horizontal = 0;
};
