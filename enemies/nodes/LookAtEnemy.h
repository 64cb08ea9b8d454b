#pragma once
// Facing nodes.
//   LookAtEnemy (service): once the monster is seen facing away from its enemy it starts a delayed
//     turn: m_OnStartWaitTurn, the trigger m_triggerAnim (when not empty), then a wait of
//     Random(m_rangeDelay) seconds of game time, cut short when the monster faces the enemy again,
//     then the turn and m_OnEndWaitTurn. One turn is pending at a time, and a pending turn completes
//     even when the service ends.
//   Monster::LookAtEnemy::LookAtEnemyAction: fires m_triggerAnim, waits Random(m_rangeDelay) seconds
//     of game time (a tick in the same instant as the start never counts) and flips the monster.
//   Monster::LookAtEnemy::LookAtEnemyDecorator: true while there is an enemy the monster does not face.
//   Monster::LookAtEnemy::LookAtEnemyV2Decorator: the same, and false while the blackboard bool behind
//     m_ignoreWhenTrue is true.

#include <string>

#include "battle/live/LiveComponents.h"
#include "enemies/nodes/TemplateReferences.h"
#include "foundation/utility/FloatRange.h"
#include "platform/ai/BBParameter.h"
#include "platform/ai/BehaviourNodes.h"
#include "platform/core/Event.h"

class LookAtEnemy : public platform::ServiceNode, public TemplateReferences {
public:
    FloatRange m_rangeDelay;
    std::string m_triggerAnim = "Idle";
    platform::BBParameter<platform::GameObject*> m_enemy{this};
    platform::Event<> m_OnStartWaitTurn;
    platform::Event<> m_OnEndWaitTurn;
    platform::Ref<LiveComponents> m_cComp;

    bool WaitingTurn() const { return m_waitingTurn; }

    void OnAwake() override;
    void OnUpdate() override;
    void ListReferences(ReferenceList& refs) const override;

private:
    platform::Routine DelayedTurn();
    bool m_waitingTurn = false;
};

namespace Monster::LookAtEnemy {

// Whether there is an enemy and the monster does not face it.
bool FacesAwayFromEnemy(const platform::Component& node,
                        const platform::BBParameter<platform::GameObject*>& enemy);

class LookAtEnemyAction : public platform::ActionNode, public TemplateReferences {
public:
    FloatRange m_rangeDelay;
    std::string m_triggerAnim = "Idle";
    platform::Ref<LiveComponents> m_cComp;
    float m_delayTime = 0;
    // Game time of the start (kept in double, as the game clock is).
    double m_startTime = 0;

    void OnAwake() override;
    void OnStart() override;
    platform::NodeStatus OnExecute() override;
    void ListReferences(ReferenceList& refs) const override;
};

class LookAtEnemyDecorator : public platform::DecoratorNode, public TemplateReferences {
public:
    platform::BBParameter<platform::GameObject*> m_enemy{this};

    bool Condition() override;
    void ListReferences(ReferenceList& refs) const override;
};

class LookAtEnemyV2Decorator : public platform::DecoratorNode, public TemplateReferences {
public:
    platform::BBParameter<bool> m_ignoreWhenTrue{this};
    platform::BBParameter<platform::GameObject*> m_enemy{this};

    bool Condition() override;
    void ListReferences(ReferenceList& refs) const override;
};

}  // namespace Monster::LookAtEnemy
