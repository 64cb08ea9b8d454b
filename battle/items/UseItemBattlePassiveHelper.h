#pragma once
// The passive battle items, applied once when the hero is made: each adds a named modifier to the
// hero's stats for the whole battle (and recomputes them).
//   "tang damage"  BaseMultiply 0.25 on physic_damage and magic_damage
//   "tang def"     BaseMultiply 0.25 on physic_def and magic_def
//   "x2 coin"      BaseValue 1 on bonus_coin
//   "x2 exp"       BaseValue 1 on bonus_exp
// Any other id only logs.

#include <string>

#include "battle/live/LiveAttributes.h"

class TangDamage {
public:
    static void Use(LiveAttributes& attributes);
};

class TangDef {
public:
    static void Use(LiveAttributes& attributes);
};

class X2Coin {
public:
    static void Use(LiveAttributes& attributes);
};

class X2Exp {
public:
    static void Use(LiveAttributes& attributes);
};

class UseItemBattlePassiveHelper {
public:
    // Compared exactly.
    static void Use(const std::string& nguyenLieuID, LiveAttributes& attributes);
};
