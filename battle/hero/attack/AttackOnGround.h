#pragma once
// The hero's three-blow sword combo. The attack animation raises OnAttack with the blow's index (0, 1
// or 2) at each blow; while the state is active a blow hits every enemy in its hit box with the
// hero's damage scaled by the combo skill's percentage of that blow, shows a spark on each enemy hit,
// plays its swing sound (and the hit sound when it hit), and steps the hero forward. A blow whose
// index has no hit box is ignored, with one warning.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "battle/hero/attack/AttackOnGroundBase.h"
#include "battle/hero/attack/HitSparks.h"
#include "battle/skills/Skill_1.h"
#include "platform/core/Resources.h"
#include "platform/core/Routine.h"
#include "platform/ui/RectTransform.h"

class AttackOnGround : public AttackOnGroundBase {
public:
    static constexpr float kSparkInset = 0.3f;

    platform::Ref<Skill_1> m_skill1;
    uint32_t m_enemyLayer = 0;
    std::vector<platform::Ref<platform::RectTransform>> m_listAttackRange;
    float m_stepSpeed = 10;
    float m_stepDuration = 0.1f;
    platform::Template* m_hitEffectTemplate = nullptr;
    std::vector<std::string> m_listSoundSlash;
    std::string m_sfxChemTrung;
    std::string m_poolHitEffectID = "hit effect atk on ground";

    void Start() override;
    void OnStateEnd(const platform::State* next) override;
    void OnAnimationEvent(const platform::AnimationEvent& event) override;
    // One blow: the event's integer parameter is its index.
    void OnAttack(const platform::AnimationEvent& event);

    bool Stepping() const { return m_stepRoutine.Running(); }

private:
    void Blow(int index);
    void StartStep();
    platform::Routine Step();

    HitSparks::Storage m_poolHitEffect;
    platform::RoutineHandle m_stepRoutine;
    std::set<int> m_warnedIndices;
    bool m_warnedSkill = false;
};
