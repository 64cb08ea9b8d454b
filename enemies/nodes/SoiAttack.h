#pragma once
// The wolf's bite: "Attack" when it starts, and it runs until the tree aborts it; every OnAttack
// event of its clip deals the monster's current damages in m_attackRect, whether or not it runs.

#include <cstdint>

#include "battle/live/LiveComponents.h"
#include "enemies/nodes/TemplateReferences.h"
#include "platform/ai/BehaviourNodes.h"
#include "platform/animation/AnimationEvent.h"
#include "platform/ui/RectTransform.h"

class SoiAttack : public platform::ActionNode, public TemplateReferences {
public:
    platform::Ref<platform::RectTransform> m_attackRect;
    uint32_t m_enemyLayer = 0;
    platform::Ref<LiveComponents> m_cComp;

    void OnAwake() override;
    void OnStart() override;
    platform::NodeStatus OnExecute() override { return platform::NodeStatus::Running; }
    void ListReferences(ReferenceList& refs) const override;

    void OnAttack(const platform::AnimationEvent& event);
    void OnAnimationEvent(const platform::AnimationEvent& event) override;
};
