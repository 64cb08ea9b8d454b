/*
 * Looks left and right along the x axis for an enemy and stores the root object of what it hits in
 * a parameter, succeeding as soon as that holds a value.
 */
#include "enemies/nodes/FindEnemyWithRaycast.h"

#include "enemies/nodes/MonsterNode.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"

using platform::Vec2;

void FindEnemyWithRaycast::OnAwake() {
    if (!m_cComp) m_cComp = MonsterNode::FindBundle(*this);
}

void FindEnemyWithRaycast::ListReferences(ReferenceList& refs) const {
    refs.Require("m_enemyParam", !m_enemyParam.Name().empty());
    refs.Require("m_enemyLayer", m_enemyLayer != 0);
    refs.Require("m_pointRaycast", static_cast<bool>(m_pointRaycast));
}

platform::GameObject* FindEnemyWithRaycast::Scan() const {
    const platform::Transform* point = m_pointRaycast.Get();
    if (!point) return nullptr;
    const Vec2 origin(point->Position());
    const platform::RaycastHit2D right =
        platform::Physics2D::Raycast(origin, Vec2::Right(), m_findDistance, m_enemyLayer);
    const platform::RaycastHit2D left =
        platform::Physics2D::Raycast(origin, Vec2::Left(), m_findDistance, m_enemyLayer);
    const platform::RaycastHit2D* taken = nullptr;
    // Hits on both sides are weighed by distance from the monster, not from the ray's origin, and
    // the farther wins: 6 to the right against 2 to the left takes the right. Equal distances take
    // the left.
    if (right && left) {
        const Vec2 here = MonsterNode::Position2D(*this);
        taken = Vec2::Distance(here, right.point) > Vec2::Distance(here, left.point) ? &right : &left;
    } else if (right) {
        taken = &right;
    } else if (left) {
        taken = &left;
    }
    return taken ? taken->collider->GetGameObject().Root() : nullptr;
}

platform::NodeStatus FindEnemyWithRaycast::OnExecute() {
    if (!ReferencesReady(*this)) return platform::NodeStatus::Running;
    // A scan without a hit leaves the parameter alone, so an enemy found earlier or set from
    // outside still gives Success.
    if (platform::GameObject* found = Scan()) m_enemyParam.SetValue(found);
    return m_enemyParam.IsEmpty() ? platform::NodeStatus::Running : platform::NodeStatus::Success;
}
