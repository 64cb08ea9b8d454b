#pragma once
// The base of every projectile: it carries a damage request and deals it to whatever collider enters
// its trigger. Subclasses place, aim and launch the projectile in Shoot and call the base, which
// stores the request.

#include <optional>

#include "battle/live/DamageInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/Collider2D.h"

class Bullet : public platform::Component {
public:
    std::optional<DamageInfo> m_damageInfo;

    virtual void Shoot(DamageInfo damageInfo, platform::Vec3 position, platform::Vec3 direction);
    // Deals the stored request to the other collider's fighter (logs when there is none).
    virtual void OnTouch(platform::Collider2D& other);
    void OnTriggerEnter2D(platform::Collider2D& other) override { OnTouch(other); }
};
