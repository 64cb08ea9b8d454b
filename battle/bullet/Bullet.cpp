/*
 * Keeps the damage request handed over by a shot and deals it on every touch; the request is not
 * used up, and position and direction are ignored here.
 */
#include "battle/bullet/Bullet.h"

#include "battle/live/DamageExtension.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

void Bullet::Shoot(DamageInfo damageInfo, platform::Vec3, platform::Vec3) {
    m_damageInfo = std::move(damageInfo);
}

void Bullet::OnTouch(platform::Collider2D& other) {
    if (!m_damageInfo) {
        platform::Log::Info("Chưa set damage info cho bullet: " + GetGameObject().Name(),
                            GetGameObject().Name());
        return;
    }
    DamageExtension::DealDamage(*m_damageInfo, other.GetGameObject());
}
