#pragma once
// Decorators of the shared nodes.
//   CheckEnemyInRect: true while a collider of m_enemyLayer overlaps m_rect (its world position, its
//     own size, angle 0); inverted by reverseResult.
//   CheckNearAttackPosition: always true.

#include <cstdint>

#include "battle/live/LiveComponents.h"
#include "enemies/nodes/TemplateReferences.h"
#include "platform/ai/BehaviourNodes.h"
#include "platform/ui/RectTransform.h"

class CheckEnemyInRect : public platform::DecoratorNode, public TemplateReferences {
public:
    platform::Ref<platform::RectTransform> m_rect;
    uint32_t m_enemyLayer = 0;
    bool reverseResult = false;
    platform::Ref<LiveComponents> m_cComp;

    void OnAwake() override;
    bool Condition() override;
    void ListReferences(ReferenceList& refs) const override;
};

class CheckNearAttackPosition : public platform::DecoratorNode {
public:
    bool Condition() override { return true; }
};
