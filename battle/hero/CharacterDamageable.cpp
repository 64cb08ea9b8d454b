/*
 * Lets the base handle the hit first, then posts the hero's hit points.
 */
#include "battle/hero/CharacterDamageable.h"

#include "battle/hero/CharacterComponents.h"

void CharacterDamageable::OnTakeDamage() {
    DamageableBase::OnTakeDamage();
    if (LiveAttributes* stats = Attributes()) CharacterComponents::PostHpChanged(*stats);
}
