#pragma once
// The hero's air attack: a spin inside a ring of fire (shown 0.1 s after the attack began) that
// damages every enemy around the hero in pulses of half the hero's damage, one every
// m_takeDamagePerSecond. The time of the last pulse is kept from one air attack to the next, so a
// quick second air attack waits for the period to pass since the first one's last pulse.

#include <cstdint>
#include <string>

#include "battle/hero/attack/AttackOnAirBase.h"
#include "battle/hero/attack/HitSparks.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"

class AttackOnAir : public AttackOnAirBase {
public:
    static constexpr double kRingDelay = 0.1;
    static constexpr float kPulseShare = 0.5f;

    float m_radiusCheckEnemy = 1.5f;
    uint32_t m_enemyLayer = 0;
    float m_takeDamagePerSecond = 0.2f;
    platform::Ref<platform::GameObject> m_fireRoll;
    platform::Template* m_hitEffectTemplate = nullptr;
    std::string m_sfx;
    std::string m_sfxChemTrung;
    std::string m_poolHitEffectID = "hit effect atk on air";

    void Start() override;
    void OnStateBegin() override;
    void OnStateUpdate() override;
    void OnStateEnd(const platform::State* next) override;

    double TimeLastTakeDamage() const { return m_timeLastTakeDamage; }

private:
    void Pulse();
    void ShowRing(bool shown);

    double m_timeLastTakeDamage = 0;
    HitSparks::Storage m_poolHitEffect;
    double m_timeStart = -999;
};
