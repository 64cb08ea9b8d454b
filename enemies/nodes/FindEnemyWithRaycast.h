#pragma once
// Looks for an enemy along two horizontal rays from m_pointRaycast, one to the right and one to the
// left, each m_findDistance long, every tick. When both hit, the hit farther from the monster's own
// position wins (the left one on equal distances). The enemy parameter gets the root object of the
// hit's collider. The node succeeds as soon as the parameter holds an object, found now or before,
// so once a monster has found its enemy every later start succeeds at once.

#include <cstdint>

#include "battle/live/LiveComponents.h"
#include "enemies/nodes/TemplateReferences.h"
#include "platform/ai/BBParameter.h"
#include "platform/ai/BehaviourNodes.h"
#include "platform/core/Transform.h"

class FindEnemyWithRaycast : public platform::ActionNode, public TemplateReferences {
public:
    platform::BBParameter<platform::GameObject*> m_enemyParam{this};
    uint32_t m_enemyLayer = 0;
    platform::Ref<platform::Transform> m_pointRaycast;
    float m_findDistance = 100;
    platform::Ref<LiveComponents> m_cComp;

    void OnAwake() override;
    platform::NodeStatus OnExecute() override;
    void ListReferences(ReferenceList& refs) const override;

    // One scan: the root object of the hit taken, or nullptr.
    platform::GameObject* Scan() const;
};
