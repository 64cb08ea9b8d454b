#pragma once
// The hero running. Each frame: the input is read; then Idle (after four updates in a row without
// input), Dash, Jump, Fall (off the ground), AttackOnGround, the last request winning; then the hero
// faces the input and its horizontal speed is smoothed towards input x move_speed.

#include "battle/hero/CharacterStateNode.h"
#include "platform/core/Math.h"

class RunBase : public CharacterStateNode {
public:
    float m_smoothTime = 0.02f;
    platform::TransitionLink m_idle;
    platform::TransitionLink m_dash;
    platform::TransitionLink m_jump;
    platform::TransitionLink m_fall;
    platform::TransitionLink m_attackOnGround;

    void OnStateBegin() override;
    void OnStateUpdate() override;
    void OnStateEnd(const platform::State* next) override;

protected:
    virtual void ConditionToIdle();
    virtual void ConditionToDash();
    virtual void ConditionToJump();
    virtual void ConditionToFall();
    virtual void ConditionToAttackOnGround();

    float m_horizontal = 0;
    platform::Vec2 m_currentVelocity{};
    // Updates in a row without input; kept from one run to the next.
    int m_numberFrame = 0;
};
