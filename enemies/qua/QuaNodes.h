#pragma once
// The crow's own nodes.
//   FlyToAttackPosition: the steering flight to the attack position, every tick with or without an
//     enemy (a crow that lost its enemy flies on to the last attack position written); with an
//     enemy it also turns toward it and fails on arrival.
//   AttackAction: the ranged timed attack that, every tick it runs, eases the vertical velocity
//     toward 0 by at most 3 x dt, so a crow that arrives rising or sinking hovers while it shoots.
//   AttackAction_OBS: a dive at the enemy and a climb back. Diving, it accelerates toward the enemy
//     at m_followForce up to m_maxSpeed (levelling its fall below y 1.5, its right axis along its
//     velocity); it turns back once m_timeOut seconds have passed, once it is lower than y 1, once
//     told it touched the enemy (OnTouchedEnemy), or when it has no enemy. Turning back it climbs at
//     1.5 x m_followForce below y 2, then levels off and succeeds once its vertical speed is under
//     0.05. The dive deals no damage itself.

#include "enemies/families/TimedAttack.h"
#include "enemies/nodes/FlyToAttackPosition.h"

namespace Monster::Qua {

class FlyToAttackPosition : public ::FlyToAttackPosition {
public:
    platform::NodeStatus OnExecute() override;
};

class AttackAction : public TimedRangedAttack {
public:
    static constexpr float kLevelOff = 3;

    platform::NodeStatus OnExecute() override;
};

class AttackAction_OBS : public platform::ActionNode, public TemplateReferences {
public:
    float m_followForce = 5;
    float m_maxSpeed = 6;
    float m_timeOut = 0;
    platform::BBParameter<platform::GameObject*> m_enemy{this};
    platform::Ref<LiveComponents> m_cComp;
    bool m_touchedEnemy = false;
    double m_startTime = 0;

    void OnAwake() override;
    void OnStart() override;
    platform::NodeStatus OnExecute() override;
    void ListReferences(ReferenceList& refs) const override;

    void OnTouchedEnemy() { m_touchedEnemy = true; }
    // Whether the dive has turned back.
    bool TurningBack() const;

private:
    void Dive(platform::Rigidbody2D& body, const platform::GameObject& enemy, float dt);
    platform::NodeStatus Climb(platform::Rigidbody2D& body, float dt);
    // Once turned back, the dive stays over even if an enemy shows up again.
    bool m_turnedBack = false;
};

}  // namespace Monster::Qua
