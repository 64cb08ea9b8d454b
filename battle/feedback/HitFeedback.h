#pragma once
// Gives a fighter what its template gives it for every hit: a TakeDamageEffect with the fighter's own
// HP bar just above `top` (the top of its body over its origin) and the numbers' point above the
// bar, and, for fighters that flinch, a TakeDamagEffectHit. Both become always-on nodes of the
// fighter's state machine and listen to its damage receiver's m_OnTakeDamage.

namespace platform {
class GameObject;
}

class TakeDamageEffect;
class TakeDamagEffectHit;

namespace HitFeedback {

struct Parts {
    TakeDamageEffect* effect = nullptr;
    TakeDamagEffectHit* flinch = nullptr;  // none without a flinch
};

// A barWidth of 0 gives no bar. The fighter's root carries its StateMachine and DamageableBase.
Parts Add(platform::GameObject& fighter, float top, float barWidth, bool flinch);

}  // namespace HitFeedback
