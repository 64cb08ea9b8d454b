/*
 * Launches a projectile, fades it out and handles its contacts. Shoot stores the request through
 * the base, then sets position, facing, fade and velocity; OnTouch deals the damage and normally
 * ends the bullet. The fade's end, a contact and the final timer can each destroy it.
 */
#include "battle/bullet/NormalBullet.h"

#include <algorithm>

#include "platform/audio/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"

using platform::Vec3;

void NormalBullet::Shoot(DamageInfo damageInfo, Vec3 position, Vec3 direction) {
    Bullet::Shoot(std::move(damageInfo), position, direction);
    platform::Transform& t = GetTransform();
    t.SetPosition(position);
    Vec3 aim{direction.x, direction.y, 0};
    // With no direction, aim takes the current facing, so the velocity below is not zero.
    if (aim.Normalized() == Vec3{})
        aim = t.Right();
    else
        t.SetRight(aim);

    if (platform::SpriteRenderer* sprite = m_renderer.Get()) {
        platform::Tweens::Kill(*sprite);
        // The callback holds a Ref and checks it, because a contact may destroy the bullet before
        // the fade ends.
        platform::Ref<platform::GameObject> self = &GetGameObject();
        // With the defaults the fade waits 2.5 s and lasts 3 - 2.5 = 0.5 s; a fade start beyond
        // the live duration gives a length of 0, not a negative one.
        platform::Tweens::To([sprite] { return sprite->color.a; }, [sprite](float a) { sprite->color.a = a; },
                             0.0f, std::max(m_liveDuration - m_fadeAfter, 0.0f), sprite)
            .SetDelay(m_fadeAfter)
            .OnComplete([self] {
                if (platform::GameObject* go = self.Get()) go->GetWorld().Destroy(*go);
            });
    }
    if (platform::Rigidbody2D* body = m_body.Get()) {
        Vec3 v = aim.Normalized() * m_speed;
        body->SetVelocity({v.x, v.y});
    }
    GetWorld().Destroy(GetGameObject(), m_destroyAfterShoot);
}

void NormalBullet::OnTouch(platform::Collider2D& other) {
    if (m_spent) return;
    Bullet::OnTouch(other);
    if (platform::ParticleSystem* effect = m_effectOnTouch.Get()) {
        effect->GetGameObject().SetParent(nullptr, true);
        effect->Play();
        GetWorld().Destroy(effect->GetGameObject(), effect->main.duration);
    }
    if (!m_sfx.empty()) platform::SoundManager::Instance().Play(m_sfx);
    if (m_destroyOnTouchEnemy) {
        m_spent = true;
        GetWorld().Destroy(GetGameObject());
    }
}
