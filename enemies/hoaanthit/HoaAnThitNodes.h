#pragma once
// The carnivorous flower's own nodes.
//   DetectEnemyAction: idles and watches its two radar boxes; when only the right one sees an
//     enemy the flower faces right (rotation 0) and the radars are the pair noted on wake again;
//     when only the left one does it turns 180 degrees about the vertical axis and the working
//     radars swap (the turn has carried each box to the other side); with both it keeps its facing.
//     Any sighting succeeds.
//   GrowUp (state node): from its creation the flower cannot be hit (m_colliderTakeDamage off) and
//     its tree is stopped; m_growDuration seconds of game time after its state first began, both
//     come back.

#include <cstdint>

#include "battle/live/LiveComponents.h"
#include "enemies/nodes/TemplateReferences.h"
#include "platform/ai/BehaviourNodes.h"
#include "platform/ai/BehaviourTree.h"
#include "platform/ai/StateNode.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/RectTransform.h"

namespace Monster::HoaAnThit {

class DetectEnemyAction : public platform::ActionNode, public TemplateReferences {
public:
    platform::Ref<platform::RectTransform> m_radarLeft;
    platform::Ref<platform::RectTransform> m_radarRight;
    uint32_t m_enemyLayer = 0;
    platform::Ref<platform::RectTransform> m_originalRadarLeft;
    platform::Ref<platform::RectTransform> m_originalRadarRight;
    platform::Ref<LiveComponents> m_cComp;

    void OnAwake() override;
    void OnStart() override;
    platform::NodeStatus OnExecute() override;
    void ListReferences(ReferenceList& refs) const override;
};

class GrowUp : public platform::StateNode, public TemplateReferences {
public:
    platform::Ref<platform::Collider2D> m_colliderTakeDamage;
    platform::Ref<platform::BehaviourTree> m_behaviourTree;
    float m_growDuration = 1.5f;

    void Awake() override;
    void OnStateBegin() override;
    void ListReferences(ReferenceList& refs) const override;

    bool Grown() const { return m_grown; }

private:
    bool m_begun = false;
    bool m_grown = false;
};

}  // namespace Monster::HoaAnThit
