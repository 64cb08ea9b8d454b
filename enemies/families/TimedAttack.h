#pragma once
// The timed attack of the ordinary monsters: one attack every 1 / atk_speed seconds, however fast
// the clip plays. At its start the monster stops horizontally, fires "Attack" and plays the clip at
// max(atk_speed, m_minAnimationSpeed); once the "Attack" state has reached 0.85 of its length it
// rests in "Idle" at speed 1 for whatever is left of the cycle, and the node succeeds on the tick
// after the cycle is over. Ending it early cancels the watch and the rest, so no late success comes.
// The hit lands on the clip's OnAttack event (whether or not the node runs): a box of the monster's
// current damages (melee), or a bullet toward the enemy (ranged).
//
// An atk_speed of 0 or less counts as kLowestAttackSpeed for the cycle (logged once), so an attack
// always ends.

#include <cstdint>
#include <string>

#include "battle/live/DamageInfo.h"
#include "battle/live/LiveComponents.h"
#include "enemies/nodes/TemplateReferences.h"
#include "platform/ai/BBParameter.h"
#include "platform/ai/BehaviourNodes.h"
#include "platform/animation/AnimationEvent.h"
#include "platform/ui/RectTransform.h"

class TimedAttack : public platform::ActionNode, public TemplateReferences {
public:
    static constexpr float kFinishAt = 0.85f;
    static constexpr float kLowestAttackSpeed = 0.1f;

    float m_minAnimationSpeed = 0.8333f;
    platform::Ref<LiveComponents> m_cComp;
    bool m_attackFinished = false;

    void OnAwake() override;
    void OnStart() override;
    platform::NodeStatus OnExecute() override;
    void OnEnd(bool aborted) override;
    void ListReferences(ReferenceList& refs) const override;
    void OnAnimationEvent(const platform::AnimationEvent& event) override;

    virtual void OnAttack(const platform::AnimationEvent& event) = 0;

private:
    // The attack speed the cycle counts with.
    float CycleSpeed();
    bool m_reportedSpeed = false;
    bool m_ready = false;
};

class TimedMeleeAttack : public TimedAttack {
public:
    platform::Ref<platform::RectTransform> m_rectAttack;
    uint32_t m_enemyMask = 0;

    void OnAttack(const platform::AnimationEvent& event) override;
    void ListReferences(ReferenceList& refs) const override;
};

class TimedRangedAttack : public TimedAttack {
public:
    // Where the bullet starts.
    platform::Ref<platform::Transform> m_attackPoint;
    // The template path of the bullet copied for each shot (a Bullet on its root).
    std::string m_bullet;
    platform::BBParameter<platform::GameObject*> m_enemy{this};

    void OnAttack(const platform::AnimationEvent& event) override;
    void ListReferences(ReferenceList& refs) const override;
    // A copy of the bullet shot from the attack point toward the enemy (the direction not
    // normalised); nothing without an enemy.
    void Fire(const DamageInfo& request);
};
