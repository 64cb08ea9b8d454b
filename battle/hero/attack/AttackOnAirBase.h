#pragma once
// The general part of the hero's air attack: the animation trigger "Attack On Air", the 0.3 s window
// and the way out. Each frame: Idle on landing, Fall in the air once the window has closed, Dash (no
// counter limit); the last request wins. The body keeps its momentum and gravity.

#include "battle/hero/attack/AttackWindowNode.h"

class AttackOnAirBase : public AttackWindowNode {
public:
    platform::TransitionLink m_idle;
    platform::TransitionLink m_fall;
    platform::TransitionLink m_dash;

    void OnStateBegin() override;
    void OnStateUpdate() override;
    void OnStateEnd(const platform::State* next) override;

protected:
    virtual void ConditionToIdle();
    virtual void ConditionToDash();
    virtual void ConditionToFall();
};
