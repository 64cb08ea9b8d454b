#pragma once
// Flies the monster to the attack position (a blackboard vector that a service keeps beside the
// enemy) by the steering step, turning it toward the enemy on the way. Arrival, nearer than
// m_approximationAttackPos to the attack position, finishes the node with failure: the tree decides
// what follows. Without an enemy the node does nothing and keeps running.

#include "battle/live/LiveComponents.h"
#include "enemies/nodes/TemplateReferences.h"
#include "platform/ai/BBParameter.h"
#include "platform/ai/BehaviourNodes.h"

class FlyToAttackPosition : public platform::ActionNode, public TemplateReferences {
public:
    float m_brakeMulti = 0.3f;
    float m_approximationAttackPos = 0.65f;
    platform::BBParameter<platform::Vec3> m_attackPos{this};
    platform::BBParameter<platform::GameObject*> m_enemy{this};
    platform::Ref<LiveComponents> m_cComp;

    void OnAwake() override;
    void OnStart() override;
    platform::NodeStatus OnExecute() override;
    void ListReferences(ReferenceList& refs) const override;

protected:
    // Steps 1 to 5: one steering step toward the attack position.
    void Steer();
    // Steps 6 and 7: faces the enemy; true on arrival.
    bool FaceAndArrive(const platform::GameObject& enemy);
};
