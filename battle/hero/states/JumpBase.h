#pragma once
// The hero's jump, also the double jump (the state entering itself). On begin the vertical speed is
// zeroed and a velocity change of jumpForce upwards applied. Each frame: Idle or Run once grounded
// and more than 0.2 s into the jump (by the input), Dash (while dashes remain), Jump again (while
// jumps remain, more than m_timeBreakJump in), AttackOnAir; the last request wins. Then the hero
// faces the input and steers: the launch momentum is kept while the speed stays at 0.05 or more and
// the input unchanged; after that the input steers for the rest of the jump.

#include "battle/hero/CharacterStateNode.h"
#include "platform/core/Math.h"

class JumpBase : public CharacterStateNode {
public:
    // What m_horizontalBegin reads once the launch momentum has been given up.
    static constexpr float kSteering = -9999;

    float m_smoothTime = 0.02f;
    float m_timeBreakJump = 0.1f;
    platform::TransitionLink m_idle;
    platform::TransitionLink m_run;
    platform::TransitionLink m_dash;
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
    double m_timeStartJump = -999;
    bool m_exitGrounded = false;
    platform::Vec2 m_currentVelocity{};

private:
    double SinceStart() const { return Now() - m_timeStartJump; }
    void SteerInAir();
};
