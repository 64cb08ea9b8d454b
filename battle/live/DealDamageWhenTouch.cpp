/*
 * Turns trigger contacts into damage requests, built from the owner's stats at the moment of
 * contact or taken from a stored request. The per-second variant deals no damage of its own: its
 * routine only toggles the trigger, and the inherited contact handler does the rest.
 */
#include "battle/live/DealDamageWhenTouch.h"

#include "battle/live/DamageExtension.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

using platform::Log;

void DealDamageWhenTouch::Start() {
    if (!m_cComp) m_cComp = GetGameObject().GetComponentInParent<LiveComponents>(true);
}

void DealDamageWhenTouch::OnTriggerEnter2D(platform::Collider2D& other) {
    // A contact can come before Start has looked for the owner, so the search is made here too.
    if (!m_cComp && !Started()) m_cComp = GetGameObject().GetComponentInParent<LiveComponents>(true);
    LiveComponents* owner = m_cComp.Get();
    LiveAttributes* attributes = owner ? owner->attributes.Get() : nullptr;
    if (!attributes) {
        if (!m_reportedNoOwner) Log::Error(kNoOwner, GetGameObject().Name());
        m_reportedNoOwner = true;
        return;
    }
    DamageExtension::DealDamage(&owner->GetGameObject(), attributes,
                                attributes->physic_damage.Value() * m_ratioPhysicDamage,
                                attributes->magic_damage.Value() * m_ratioMagicDamage, other.GetGameObject());
}

void DealDamageWhenTouchPerSecond::OnEnable() {
    // Stops a routine still held from before, so two of them never toggle the same trigger.
    if (m_routineTimer) StopRoutine(m_routineTimer);
    m_routineTimer = StartRoutine(ReArm());
}

void DealDamageWhenTouchPerSecond::OnDisable() {
    if (m_routineTimer) StopRoutine(m_routineTimer);
    m_routineTimer = {};
}

platform::Routine DealDamageWhenTouchPerSecond::ReArm() {
    while (true) {
        if (platform::Collider2D* trigger = m_collider.Get()) trigger->SetEnabled(false);
        co_await platform::EndOfFrame();
        // Fetched again because the collider may have been destroyed during the wait.
        if (platform::Collider2D* trigger = m_collider.Get()) trigger->SetEnabled(true);
        // Counted from switching on, so a full cycle lasts this long plus the wait for the end of
        // the frame.
        co_await platform::Seconds(m_dealDamagePerSeconds);
    }
}

void DealDamageWhenTouchUseDamageInfo::OnTriggerEnter2D(platform::Collider2D& other) {
    if (!m_damageInfo) {
        Log::Info(kDamageInfoNull, GetGameObject().Name());
        return;
    }
    DamageExtension::DealDamage(*m_damageInfo, other.GetGameObject());
}
