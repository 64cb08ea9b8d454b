#pragma once
// Finds the nearest enemy in a circle around the monster, scanning at once when the node starts and
// again every m_refreshPerSecond seconds of game time while it runs. Distances are measured to the
// root of each collider's hierarchy; the first collider the query returns wins on equal distances.
// The enemy parameter gets the object carrying the collider kept; a scan that finds nothing leaves
// it as it was. The node never finishes by itself: a tree runs it beside the monster's behaviour.

#include <cstdint>

#include "enemies/nodes/TemplateReferences.h"
#include "platform/ai/BBParameter.h"
#include "platform/ai/BehaviourNodes.h"

class FindEnemyWithOverlapCircle : public platform::ActionNode, public TemplateReferences {
public:
    uint32_t m_enemyLayer = 0;
    float m_radius = 100;
    // Seconds between scans.
    float m_refreshPerSecond = 0.1f;
    platform::BBParameter<platform::GameObject*> m_enemy{this};

    void OnStart() override;
    platform::NodeStatus OnExecute() override { return platform::NodeStatus::Running; }
    void OnEnd(bool aborted) override;
    void ListReferences(ReferenceList& refs) const override;

    // One scan: the collider kept, or nullptr.
    platform::Collider2D* Nearest() const;

private:
    platform::Routine Scan();
};
