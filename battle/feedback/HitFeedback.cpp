/*
 * Builds a fighter's hit reaction in code: it first creates the components, the bar and the
 * numbers' point, then hooks the components up to the state machine and the damage receiver. A
 * fighter lacking either of those keeps its parts but misses that connection.
 */
#include "battle/feedback/HitFeedback.h"

#include "battle/feedback/TakeDamagEffectHit.h"
#include "battle/feedback/TakeDamageEffect.h"
#include "battle/feedback/TextDamageTemplates.h"
#include "battle/live/DamageableBase.h"
#include "platform/ai/StateMachine.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace HitFeedback {

namespace {
// Both heights are added to `top`: with a top of 2 the bar sits at 2.25 and the numbers at 3.25.
constexpr float kBarAbove = 0.25f;
constexpr float kNumbersAbove = 1.25f;
}  // namespace

Parts Add(platform::GameObject& fighter, float top, float barWidth, bool flinch) {
    Parts parts;
    TextDamageTemplates::Register(fighter.GetWorld());
    parts.effect = fighter.AddComponent<TakeDamageEffect>();
    if (barWidth > 0)
        parts.effect->m_imageHpFill =
            TextDamageTemplates::AddFighterHpBar(fighter, top + kBarAbove, barWidth);
    // Made a child of the fighter, so the numbers' point moves along with it.
    platform::GameObject* point = fighter.GetWorld().CreateGameObject("Text Damage Point", &fighter);
    point->GetTransform().SetLocalPosition({0, top + kNumbersAbove, 0});
    parts.effect->m_pointShowTextDamage = &point->GetTransform();
    if (flinch) parts.flinch = fighter.AddComponent<TakeDamagEffectHit>();

    if (auto* machine = fighter.GetComponent<platform::StateMachine>()) {
        machine->AddAlwaysOnNode(*parts.effect);
        if (parts.flinch) machine->AddAlwaysOnNode(*parts.flinch);
    }
    if (auto* receiver = fighter.GetComponent<DamageableBase>()) {
        platform::Ref<TakeDamageEffect> effect = parts.effect;
        platform::Ref<TakeDamagEffectHit> hit = parts.flinch;
        // The listener captures weak references, so a hit after a component's removal skips it.
        // Without a flinch the second reference is empty and is skipped the same way.
        receiver->m_OnTakeDamage.AddPersistentListener([effect, hit](const DamageResult& result) {
            if (TakeDamageEffect* e = effect.Get()) e->OnTakeDamage(result);
            if (TakeDamagEffectHit* f = hit.Get()) f->OnTakeDamage(result);
        });
    }
    return parts;
}

}  // namespace HitFeedback
