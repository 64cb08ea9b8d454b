/*
 * Turns animation events into sword blows. An event passes through OnAttack, which drops it unless
 * this state is running, to Blow, which works out the damage, deals it over one hit box, places
 * the sparks, plays the sounds and starts a short forward step. The step is a routine that
 * outlives the call, so its handle is kept for the next blow or the end of the state to stop it.
 */
#include "battle/hero/attack/AttackOnGround.h"

#include "battle/live/DamageExtension.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody2D.h"

void AttackOnGround::Start() {
    m_poolHitEffect = HitSparks::Open(m_poolHitEffectID, m_hitEffectTemplate, GetGameObject().Name());
}

void AttackOnGround::OnStateEnd(const platform::State* next) {
    AttackOnGroundBase::OnStateEnd(next);
    // A step still under way is cut short here and the body halted, so that its movement does not
    // carry into the next state. When no step is running, the velocity is left alone.
    if (m_stepRoutine.Running()) {
        StopRoutine(m_stepRoutine);
        m_stepRoutine = {};
        if (m_cComp && m_cComp->body) m_cComp->body->SetVelocity({0, 0});
    }
    ResetTrigger("Attack On Ground");
}

void AttackOnGround::OnAnimationEvent(const platform::AnimationEvent& event) {
    if (event.functionName == "OnAttack") OnAttack(event);
}

void AttackOnGround::OnAttack(const platform::AnimationEvent& event) {
    // The animator hands its events to disabled nodes too: only the running attack deals blows.
    if (!IsStateActive() || !Hero()) return;
    Blow(event.intParameter);
}

void AttackOnGround::Blow(int index) {
    // The index comes from animation data, so both ends of its range are checked before it is used
    // on the list.
    const bool known = index >= 0 && index < static_cast<int>(m_listAttackRange.size());
    platform::RectTransform* area = known ? m_listAttackRange[index].Get() : nullptr;
    if (!area) {
        // insert reports true only for an index not seen before, which limits the warning to one
        // for each bad index.
        if (m_warnedIndices.insert(index).second)
            platform::Log::Warning(
                "OnAttack " + std::to_string(index) + " has no hit box; the blow is ignored",
                GetGameObject().Name());
        return;
    }
    LiveAttributes* attributes = Attributes();
    float physic = attributes ? attributes->physic_damage.Value() : 0.0f;
    float magic = attributes ? attributes->magic_damage.Value() : 0.0f;
    // The table below holds three percentages, so only indices 0 to 2 may read it; a later blow
    // keeps the plain damage. With 40 physical damage and a percentage of 150, the blow deals 40 *
    // 150 / 100 = 60.
    if (index <= 2) {
        if (Skill_1* skill = m_skill1.Get()) {
            const float percent[] = {skill->m_damagePercent1, skill->m_damagePercent2,
                                     skill->m_damagePercent3};
            physic = physic * percent[index] / 100;
            magic = magic * percent[index] / 100;
        } else if (!m_warnedSkill) {
            m_warnedSkill = true;
            platform::Log::Warning("The ground combo has no Skill_1: its blows deal the plain damage",
                                   GetGameObject().Name());
        }
    }
    platform::GameObject* sender = GetGameObject().Root();
    const DamageInfo request = DamageExtension::GenerateDamageInfo(sender, attributes, physic, magic);
    const std::vector<DamageResult> results =
        DamageExtension::DealDamageArea(request, *area, m_enemyLayer, 0);

    const platform::Vec3 from = area->Position();
    for (const DamageResult& hit : results)
        if (auto at = HitSparks::SparkPoint({from.x, from.y}, hit, m_enemyLayer, kSparkInset))
            HitSparks::Show(m_poolHitEffect, *at);

    auto& sound = platform::SoundManager::Instance();
    // The sound list may be shorter than the hit box list, so it gets its own bounds check.
    if (index < static_cast<int>(m_listSoundSlash.size()) && !m_listSoundSlash[index].empty())
        sound.Play(m_listSoundSlash[index]);
    if (!results.empty() && !m_sfxChemTrung.empty()) sound.Play(m_sfxChemTrung);
    StartStep();
}

void AttackOnGround::StartStep() {
    // Two steps running together would both move the body, so the earlier one is stopped first.
    if (m_stepRoutine.Running()) StopRoutine(m_stepRoutine);
    m_stepRoutine = StartRoutine(Step());
}

platform::Routine AttackOnGround::Step() {
    const double start = Now();
    // Moves the body by speed times frame time, so the distance hardly depends on the frame rate:
    // 10 units a second for 0.1 s is about 1 unit.
    while (Now() - start < m_stepDuration) {
        if (platform::Rigidbody2D* body = m_cComp ? m_cComp->body.Get() : nullptr) {
            const platform::Vec3 right = GetTransform().Right();
            body->MovePosition(body->Position() + platform::Vec2{right.x, right.y} *
                                                      (m_stepSpeed * GetWorld().GetTime().DeltaTime()));
        }
        co_await platform::EndOfFrame();
    }
    m_stepRoutine = {};
}
