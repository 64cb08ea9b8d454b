/*
 * Turns the ground probe into landing and take-off events by comparing each result with the
 * previous one. It probes for itself through UpdateOnGroundStatus::TouchesGround, with its own
 * radius, and does not read the shared onGround flag.
 */
#include "battle/hero/CheckOnGround.h"

#include "battle/hero/UpdateOnGroundStatus.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

void CheckOnGround::OnAwake() {
    if (!m_cComp) m_cComp = GetGameObject().GetComponent<CharacterComponents>();
}

void CheckOnGround::OnStateBegin() {
    m_timeBegin = GetWorld().GetTime().Time();
}

void CheckOnGround::OnStateUpdate() {
    CharacterComponents* hero = m_cComp.Get();
    if (!hero || GetWorld().GetTime().Time() - m_timeBegin < m_delayStartCheck) return;
    const bool touch = UpdateOnGroundStatus::TouchesGround(*hero, m_radiusCheck);
    // The very first probe has nothing to compare with, so it is only stored: a hero that starts
    // on the ground raises no landing.
    if (m_isTouchGroundPreFrame && *m_isTouchGroundPreFrame != touch) {
        if (touch) {
            platform::Log::Info("On Enter Ground", GetGameObject().Name());
            m_OnEnterGround.Invoke();
        } else {
            platform::Log::Info("On Exit Ground", GetGameObject().Name());
            m_OnExitGround.Invoke();
        }
    }
    m_isTouchGroundPreFrame = touch;
}
