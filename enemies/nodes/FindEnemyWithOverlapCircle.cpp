/*
 * Keeps an enemy parameter pointed at the nearest collider's object by repeating a circle query in
 * a routine that lives from OnStart to OnEnd.
 */
#include "enemies/nodes/FindEnemyWithOverlapCircle.h"

#include "enemies/nodes/MonsterNode.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"

using platform::Vec2;

void FindEnemyWithOverlapCircle::ListReferences(ReferenceList& refs) const {
    refs.Require("m_enemyLayer", m_enemyLayer != 0);
    refs.Require("m_enemy", !m_enemy.Name().empty());
}

void FindEnemyWithOverlapCircle::OnStart() {
    StopAllRoutines();
    // Checked only here: with a reference missing, this run of the node does no scanning.
    if (!ReferencesReady(*this)) return;
    StartRoutine(Scan());
}

void FindEnemyWithOverlapCircle::OnEnd(bool) {
    StopAllRoutines();
}

platform::Collider2D* FindEnemyWithOverlapCircle::Nearest() const {
    const Vec2 here = MonsterNode::Position2D(*this);
    platform::Collider2D* kept = nullptr;
    float best = 9999999;
    for (platform::Collider2D* collider :
         platform::Physics2D::OverlapCircleAll(here, m_radius, m_enemyLayer)) {
        // A root at distance 5 followed by one at 3 keeps the second. A collider on an
        // outstretched limb counts by its root, not by its own place.
        const float distance =
            Vec2::Distance(here, Vec2(collider->GetGameObject().Root()->GetTransform().Position()));
        if (distance < best) {
            best = distance;
            kept = collider;
        }
    }
    return kept;
}

platform::Routine FindEnemyWithOverlapCircle::Scan() {
    while (true) {
        if (platform::Collider2D* kept = Nearest()) m_enemy.SetValue(&kept->GetGameObject());
        co_await platform::Seconds(m_refreshPerSecond);
    }
}
