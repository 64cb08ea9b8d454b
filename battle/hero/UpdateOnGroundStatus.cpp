/*
 * Probes the physics world for ground and stores the answer in the hero's shared variables, where
 * the states read it. The probe itself is static and stores nothing, so CheckOnGround can use it
 * with another radius.
 */
#include "battle/hero/UpdateOnGroundStatus.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Physics2D.h"

bool UpdateOnGroundStatus::TouchesGround(const CharacterComponents& hero, float radius) {
    const platform::Transform* point = hero.groundCheck.Get();
    const CharacterConfig* config = hero.config.Get();
    // A hero without a check point or settings counts as airborne.
    if (!point || !config) return false;
    const platform::Vec3 at = point->Position();
    return platform::Physics2D::OverlapCircle({at.x, at.y}, radius, config->whatIsGround) != nullptr;
}

void UpdateOnGroundStatus::Start() {
    Check();
}

void UpdateOnGroundStatus::FixedUpdate() {
    Check();
}

void UpdateOnGroundStatus::Check() {
    if (!m_cComp) m_cComp = GetGameObject().GetComponent<CharacterComponents>();
    CharacterComponents* hero = m_cComp.Get();
    if (hero && hero->sharedVariable) hero->sharedVariable->onGround = TouchesGround(*hero, m_radiusCheck);
}
