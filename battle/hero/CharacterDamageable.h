#pragma once
// The hero's damage receiver: every applied hit also reports the hero's hit points
// (EventID::Battle::OnCharacterHpChanged with the total and the remaining hit points), which the
// hit-point bar and the screen flash follow.

#include "battle/live/DamageableBase.h"

class CharacterDamageable : public DamageableBase {
public:
    void OnTakeDamage() override;
};
