#pragma once
// The hero standing. Each frame it tests, in this order (the last request of a frame wins): Run
// (horizontal input), Dash, Jump, Fall (off the ground), AttackOnGround. Other parts make the hero
// stand by sending its state machine to the state that holds this node.

#include "battle/hero/CharacterStateNode.h"

class IdleBase : public CharacterStateNode {
public:
    platform::TransitionLink m_run;
    platform::TransitionLink m_dash;
    platform::TransitionLink m_jump;
    platform::TransitionLink m_fall;
    platform::TransitionLink m_attackOnGround;

    void OnStateBegin() override;
    void OnStateUpdate() override;

protected:
    virtual void ConditionToRun();
    virtual void ConditionToDash();
    // Whether it asked for the jump.
    virtual bool ConditionToJump();
    virtual void ConditionToFall();
    virtual void ConditionToAttackOnGround();
};
