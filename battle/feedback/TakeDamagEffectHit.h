#pragma once
// A monster's flinch: a hit from the front interrupts its behaviour tree, plays its "Hit" animation
// from the middle and knocks it back, at most once every two to three seconds. After m_duration
// seconds of game time the tree runs again, unless the hit killed the monster (then it stays
// stopped). An always-on node of the fighter's state machine; the template wires OnTakeDamage to
// the damage receiver's m_OnTakeDamage.
//
// The pending resume runs on the global timer host and holds the monster weakly: a monster gone
// meanwhile is simply not resumed. A hit whose sender is gone gets no reaction, and a sender
// standing exactly on the monster gives no push.

#include "battle/live/DamageInfo.h"
#include "battle/live/LiveComponents.h"
#include "foundation/utility/FloatRange.h"
#include "platform/ai/BehaviourTree.h"
#include "platform/ai/StateNode.h"
#include "platform/core/Routine.h"

class TakeDamagEffectHit : public platform::StateNode {
public:
    static constexpr const char* kHitState = "Hit";

    // Editor values.
    float m_duration = 0.25f;
    float m_offset = 0.5f;
    float m_repulsiveForce = 5;
    FloatRange m_rangeInvulnerableRepulseTime{2, 3};

    void OnTakeDamage(const DamageResult& result);
    // Pushes the fighter away from the sender.
    void DayLui(const platform::GameObject& sender);

    float InvulnerableRepulseTime() const { return m_invulnerableRepulseTime; }
    // The tree is stopped by a reaction and its resume is still due.
    bool IsWaitingToResume() const { return m_timer.Running(); }

    void Awake() override;

private:
    void Resume();

    platform::Ref<LiveComponents> m_cComp;
    platform::Ref<platform::BehaviourTree> m_bhTree;
    platform::RoutineHandle m_timer;
    float m_invulnerableRepulseTime = 2;
    double m_lastTimeRepulse = -999;
};
