#pragma once
// Chases the enemy along the monster's facing at the live move speed, turning with a delay: once it
// faces away, it stops driving the body, idles at animation speed 1 for Random(m_delayTurnRange)
// seconds of game time (cut short when it faces the enemy again), turns, and runs on at animation
// speed 1. Without an enemy the node fails. Its end cancels a turn in progress, puts the animation
// speed back to 1 and stops the body horizontally.

#include "battle/live/LiveComponents.h"
#include "enemies/nodes/TemplateReferences.h"
#include "foundation/utility/FloatRange.h"
#include "platform/ai/BBParameter.h"
#include "platform/ai/BehaviourNodes.h"

class MoveToEnemy_1 : public platform::ActionNode, public TemplateReferences {
public:
    float m_moveSpeed = 3;
    float m_animatorMulti = 1;
    FloatRange m_delayTurnRange;
    platform::BBParameter<platform::GameObject*> m_enemyParam{this};
    platform::Ref<LiveComponents> m_cComp;
    bool m_turning = false;
    bool m_animationRun = false;
    platform::RoutineHandle m_routineTurn;

    void OnAwake() override;
    void OnStart() override;
    platform::NodeStatus OnExecute() override;
    void OnEnd(bool aborted) override;
    void ListReferences(ReferenceList& refs) const override;

private:
    platform::Routine Turn();
};
