#pragma once
// Walks the monster out of a place where it cannot attack: along its facing at the live move speed
// (kept in m_moveSpeed each tick, the animation playing at that speed) until the tree stops it. At
// its end it idles at animation speed 1 and faces the enemy, when there is one.

#include "battle/live/LiveComponents.h"
#include "enemies/nodes/TemplateReferences.h"
#include "platform/ai/BBParameter.h"
#include "platform/ai/BehaviourNodes.h"

class ExitAreaCantAttack_1 : public platform::ActionNode, public TemplateReferences {
public:
    float m_moveSpeed = 3;
    platform::BBParameter<platform::GameObject*> m_enemy{this};
    platform::Ref<LiveComponents> m_cComp;

    void OnAwake() override;
    void OnStart() override;
    platform::NodeStatus OnExecute() override;
    void OnEnd(bool aborted) override;
    void ListReferences(ReferenceList& refs) const override;
};
