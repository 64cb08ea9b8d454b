#pragma once
// The distance decorator of the ordinary monsters: true while the enemy is farther than the attack
// distance, the condition under which a monster keeps moving. The distance is drawn from
// m_rangeAttack each time the guarded branch starts, so it is fixed within one run, and only x
// counts: an enemy straight above or below is within any distance. No enemy: false.

#include "battle/live/LiveComponents.h"
#include "enemies/nodes/TemplateReferences.h"
#include "foundation/utility/FloatRange.h"
#include "platform/ai/BBParameter.h"
#include "platform/ai/BehaviourNodes.h"

class DistanceDecorator : public platform::DecoratorNode, public TemplateReferences {
public:
    FloatRange m_rangeAttack;
    platform::BBParameter<platform::GameObject*> m_enemy{this};
    platform::Ref<LiveComponents> m_cComp;
    float m_distanceAttack = 0;

    void OnAwake() override;
    void OnStart() override;
    bool Condition() override;
    void ListReferences(ReferenceList& refs) const override;
};
