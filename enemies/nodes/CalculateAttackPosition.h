#pragma once
// Keeps the attack position of a flying monster beside its enemy, on the monster's side: every tick
// with an enemy, x = enemy.x - m_offsetX when the enemy is to the right (dx > 0), else enemy.x +
// m_offsetX (so an enemy straight above counts as on the left), y = enemy.y + m_offsetY, lowered to
// m_heightLimit when m_useLimitHeight is set, z = 0. The offsets are drawn from their ranges when
// the service starts and again after every Random(m_rangeTimeChangeOffset) seconds of game time.

#include "enemies/nodes/TemplateReferences.h"
#include "foundation/utility/FloatRange.h"
#include "platform/ai/BBParameter.h"
#include "platform/ai/BehaviourNodes.h"

class CalculateAttackPosition : public platform::ServiceNode, public TemplateReferences {
public:
    FloatRange m_rangeOffsetX;
    FloatRange m_rangeOffsetY;
    FloatRange m_rangeTimeChangeOffset;
    bool m_useLimitHeight = false;
    float m_heightLimit = 5;
    platform::BBParameter<platform::GameObject*> m_enemy{this};
    platform::BBParameter<platform::Vec3> m_attackPos{this};
    // The offsets in force.
    float m_offsetX = 0;
    float m_offsetY = 0;

    void OnStart() override;
    void OnUpdate() override;
    void OnEnd() override;
    void ListReferences(ReferenceList& refs) const override;

    // The attack position beside an enemy at that position.
    platform::Vec3 AttackPosition(platform::Vec3 enemy) const;

private:
    platform::Routine OffsetLoop();
};
