#pragma once
// The target side of a hit: answers a request with what it applied, or nothing when it applied
// nothing (dead, shielded, invulnerable).

#include <optional>

#include "battle/live/DamageInfo.h"

class IDamageable {
public:
    virtual ~IDamageable() = default;
    virtual std::optional<DamageResult> TakeDamage(const DamageInfo& damage) = 0;
};
