/*
 * Keeps a target point beside the enemy: a routine redraws the random offsets while OnUpdate
 * writes the point to the blackboard.
 */
#include "enemies/nodes/CalculateAttackPosition.h"

#include "platform/core/World.h"

using platform::Vec3;

void CalculateAttackPosition::ListReferences(ReferenceList& refs) const {
    refs.Require("m_enemy", !m_enemy.Name().empty());
    refs.Require("m_attackPos", !m_attackPos.Name().empty());
}

void CalculateAttackPosition::OnStart() {
    // A restart must not leave an earlier loop running beside the new one.
    StopAllRoutines();
    StartRoutine(OffsetLoop());
}

void CalculateAttackPosition::OnEnd() {
    StopAllRoutines();
}

platform::Routine CalculateAttackPosition::OffsetLoop() {
    while (true) {
        m_offsetX = m_rangeOffsetX.Random();
        m_offsetY = m_rangeOffsetY.Random();
        co_await platform::Seconds(m_rangeTimeChangeOffset.Random());
    }
}

// With m_offsetX 3 and an enemy at x 10, a monster at x 4 gets 7 and one at x 12 gets 13. The
// height limit only ever lowers y.
Vec3 CalculateAttackPosition::AttackPosition(Vec3 enemy) const {
    const float dx = enemy.x - GetTransform().Position().x;
    Vec3 position{dx > 0 ? enemy.x - m_offsetX : enemy.x + m_offsetX, enemy.y + m_offsetY, 0};
    if (m_useLimitHeight && position.y > m_heightLimit) position.y = m_heightLimit;
    return position;
}

void CalculateAttackPosition::OnUpdate() {
    if (!ReferencesReady(*this)) return;
    if (platform::GameObject* enemy = m_enemy.Value())
        m_attackPos.SetValue(AttackPosition(enemy->GetTransform().Position()));
}
