#pragma once
// The ordinary straight projectile: shot from a position along a direction at m_speed, it shows for
// m_fadeAfter seconds, fades out until m_liveDuration and is then gone; whatever happens it is gone
// m_destroyAfterShoot seconds after the shot. On contact it deals its request, plays its effect
// (detached, so the effect outlives the bullet) and its sound, and is destroyed unless told to fly on.

#include <string>

#include "battle/bullet/Bullet.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Renderer.h"

class NormalBullet : public Bullet {
public:
    float m_speed = 5;
    float m_liveDuration = 3;
    float m_fadeAfter = 2.5f;
    bool m_destroyOnTouchEnemy = true;
    float m_destroyAfterShoot = 7;
    platform::Ref<platform::SpriteRenderer> m_renderer;
    platform::Ref<platform::Rigidbody2D> m_body;
    platform::Ref<platform::ParticleSystem> m_effectOnTouch;
    // Sound entry played on contact (none when empty).
    std::string m_sfx;

    // A zero direction keeps the bullet's facing and flies along it.
    void Shoot(DamageInfo damageInfo, platform::Vec3 position, platform::Vec3 direction) override;
    void OnTouch(platform::Collider2D& other) override;

private:
    bool m_spent = false;  // destroyed by a contact: later contacts of that frame do nothing
};
