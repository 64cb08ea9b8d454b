#pragma once
// The hero's dash: level, at dashSpeed along its facing, for dashDuration, with the afterimage trail
// on. Each frame: Jump (while jumps remain), AttackOnAir (in the air), AttackOnGround (on the ground,
// past half the dash), and once the dash time is over Idle or Run (by the input) and Fall (off the
// ground); the last request wins, so a jump pressed in the frame the dash ends gives way to those.
// Leaving for the jump or the air attack keeps the trail and the momentum; any other way out stops
// the hero and the trail.

#include "battle/hero/CharacterStateNode.h"
#include "platform/core/Math.h"

class DashBase : public CharacterStateNode {
public:
    platform::TransitionLink m_idle;
    platform::TransitionLink m_run;
    platform::TransitionLink m_jump;
    platform::TransitionLink m_fall;
    platform::TransitionLink m_attackOnAir;
    platform::TransitionLink m_attackOnGround;

    void OnStateBegin() override;
    void OnStateUpdate() override;
    void OnStateEnd(const platform::State* next) override;

protected:
    // Holds the dash velocity while the dash lasts.
    virtual void Dash();
    virtual void ConditionTransition();
    virtual void ConditionToRun();
    virtual void ConditionToIdle();
    virtual void ConditionToJump();
    virtual void ConditionToFall();
    virtual void ConditionToAttackOnAir();
    virtual void ConditionToAttackOnGround();

    double m_timeBegin = 0;
    platform::Vec2 m_dashVelocity{};
    bool m_continueDash = false;
};
