/*
 * Runs the hero's air attack as a series of damage pulses around the node's position. The base
 * class handles each state callback first; then the update shows the ring after a delay and fires
 * Pulse whenever the interval has passed.
 */
#include "battle/hero/attack/AttackOnAir.h"

#include "battle/live/DamageExtension.h"
#include "platform/animation/Animator.h"
#include "platform/audio/SoundManager.h"

void AttackOnAir::Start() {
    m_poolHitEffect = HitSparks::Open(m_poolHitEffectID, m_hitEffectTemplate, GetGameObject().Name());
}

void AttackOnAir::OnStateBegin() {
    AttackOnAirBase::OnStateBegin();
    if (!Hero()) return;
    // Plays the clip directly from time 0, so a repeated attack starts from its beginning.
    if (m_cComp->animator) m_cComp->animator->Play("Attack On Air", -1, 0);
    m_timeStart = Now();
    m_cComp->SetTrailActive(true);
}

void AttackOnAir::OnStateUpdate() {
    AttackOnAirBase::OnStateUpdate();
    if (!Hero()) return;
    if (Now() - m_timeStart >= kRingDelay) ShowRing(true);
    // The value is used as seconds between pulses: with 0.5, the next one comes on the first frame
    // more than half a second after the last.
    if (Now() - m_timeLastTakeDamage > m_takeDamagePerSecond) Pulse();
}

void AttackOnAir::OnStateEnd(const platform::State* next) {
    AttackOnAirBase::OnStateEnd(next);
    // Clears a trigger still pending, which could otherwise start the animation again after the
    // state has ended.
    ResetTrigger("Attack On Air");
    ShowRing(false);
}

void AttackOnAir::Pulse() {
    m_timeLastTakeDamage = Now();
    LiveAttributes* attributes = Attributes();
    const float physic = attributes ? attributes->physic_damage.Value() * kPulseShare : 0.0f;
    const float magic = attributes ? attributes->magic_damage.Value() * kPulseShare : 0.0f;
    const DamageInfo request =
        DamageExtension::GenerateDamageInfo(GetGameObject().Root(), attributes, physic, magic);
    const platform::Vec3 at = GetTransform().Position();
    const platform::Vec2 centre{at.x, at.y};
    const std::vector<DamageResult> results =
        DamageExtension::DealDamageCircleArea(request, centre, m_radiusCheckEnemy, m_enemyLayer);
    for (const DamageResult& hit : results)
        if (auto spark = HitSparks::SparkPoint(centre, hit, m_enemyLayer, 0))
            HitSparks::Show(m_poolHitEffect, *spark);
    // One sound per pulse however many targets were hit; the choice depends only on whether there
    // was a hit.
    const std::string& sound = results.empty() ? m_sfx : m_sfxChemTrung;
    if (!sound.empty()) platform::SoundManager::Instance().Play(sound);
}

void AttackOnAir::ShowRing(bool shown) {
    platform::GameObject* ring = m_fireRoll.Get();
    // Called on each frame once the delay is over, so it switches the ring only when its state
    // differs.
    if (ring && ring->ActiveSelf() != shown) ring->SetActive(shown);
}
