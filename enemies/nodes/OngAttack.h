#pragma once
// The bee's dash: "Attack", then a 0.5 s tween of the monster's transform to where the enemy is at
// the start, and success 0.6 s of game time after the start. The hit lands on the clip's OnAttack
// event (the monster's current damages in m_rectAttack), whether or not the node runs.
//
// The 0.6 s timer runs on the global timer host, so it is not cancelled with the node; it holds the
// node weakly and finishes only the dash that started it. A dash started without an enemy fails at
// once, with no tween and no timer.

#include <cstdint>

#include "battle/live/LiveComponents.h"
#include "enemies/nodes/TemplateReferences.h"
#include "platform/ai/BBParameter.h"
#include "platform/ai/BehaviourNodes.h"
#include "platform/animation/AnimationEvent.h"
#include "platform/ui/RectTransform.h"

class OngAttack : public platform::ActionNode, public TemplateReferences {
public:
    static constexpr float kDashDuration = 0.5f;
    static constexpr float kFinishAfter = 0.6f;

    platform::Ref<platform::RectTransform> m_rectAttack;
    uint32_t m_enemyLayer = 0;
    platform::BBParameter<platform::GameObject*> m_enemy{this};
    platform::Ref<LiveComponents> m_cComp;
    bool m_canFinishAttack = false;

    void OnAwake() override;
    void OnStart() override;
    platform::NodeStatus OnExecute() override;
    void ListReferences(ReferenceList& refs) const override;

    void OnAttack(const platform::AnimationEvent& event);
    void OnAnimationEvent(const platform::AnimationEvent& event) override;

private:
    // Counts the dashes, so a timer finishes only its own.
    uint64_t m_dash = 0;
    bool m_noEnemy = false;
};
