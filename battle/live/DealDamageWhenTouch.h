#pragma once
// Contact damage: a trigger collider that hurts whatever enters it.
//   DealDamageWhenTouch: a request from its owner (the first LiveComponents on its object or above,
//     found at start) of the owner's current damages times the two ratios, dealt to the collider
//     that entered. A trigger without an owner logs once and deals nothing.
//   DealDamageWhenTouchPerSecond: the same, re-armed while enabled: the trigger is switched off and on
//     again every m_dealDamagePerSeconds seconds of game time, so whatever stays inside enters again
//     and is hit again.
//   DealDamageWhenTouchUseDamageInfo: deals a request set in advance (boss attacks set it before
//     they open the touch window).

#include <optional>

#include "battle/live/DamageInfo.h"
#include "battle/live/LiveComponents.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/physics/Collider2D.h"

class DealDamageWhenTouch : public platform::Component {
public:
    static constexpr const char* kNoOwner = "<color=red>Vùng gây sát thương không có LiveComponents</color>";

    float m_ratioPhysicDamage = 0;
    float m_ratioMagicDamage = 0;
    platform::Ref<LiveComponents> m_cComp;

    void Start() override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;

private:
    bool m_reportedNoOwner = false;
};

class DealDamageWhenTouchPerSecond : public DealDamageWhenTouch {
public:
    float m_dealDamagePerSeconds = 2;
    // The trigger it re-arms.
    platform::Ref<platform::Collider2D> m_collider;
    platform::RoutineHandle m_routineTimer;

    void OnEnable() override;
    void OnDisable() override;

private:
    platform::Routine ReArm();
};

class DealDamageWhenTouchUseDamageInfo : public platform::Component {
public:
    static constexpr const char* kDamageInfoNull = "DamageInfo null";

    std::optional<DamageInfo> m_damageInfo;

    void SetDamageInfo(DamageInfo damageInfo) { m_damageInfo = std::move(damageInfo); }
    void OnTriggerEnter2D(platform::Collider2D& other) override;
};
