#pragma once
// The hero falling. Each frame: Idle or Run once grounded (by the input), Dash (while dashes remain),
// Jump (while jumps remain), AttackOnAir; the last request wins. Then it steers: nothing changes
// while the input stays as it was when the fall began and the horizontal speed is not exactly 0;
// after that the input steers (and turns the hero) for the rest of the fall.

#include "battle/hero/CharacterStateNode.h"
#include "platform/core/Math.h"

class FallBase : public CharacterStateNode {
public:
    float m_smoothTime = 0.02f;
    platform::TransitionLink m_idle;
    platform::TransitionLink m_run;
    platform::TransitionLink m_dash;
    platform::TransitionLink m_jump;
    platform::TransitionLink m_attackOnAir;

    void OnStateBegin() override;
    void OnStateUpdate() override;
    void OnStateEnd(const platform::State* next) override;

protected:
    virtual void ConditionToIdle();
    virtual void ConditionToRun();
    virtual void ConditionToDash();
    virtual void ConditionToJump();
    virtual void ConditionToAttackOnAir();

    float m_horizontalBegin = 0;
    float m_horizontal = 0;
    platform::Vec2 m_currentVelocity{};

private:
    void SteerInAir();
};
