#pragma once
// A fighter's remaining hit points and its seventeen stats. Each stat is a FloatNode whose base
// comes from an attribute dictionary (stat id to value); skills and items add modifier nodes to it,
// and every rule reads the node's value at the moment of use. LiveAttributeValues is a plain copy of
// the values at one moment, which damage requests keep for when their sender is gone.

#include <map>
#include <memory>
#include <string>

#include "foundation/floatnodes/FloatNode.h"
#include "platform/core/Component.h"

// Stat id ("p_dmg", "hp", ...) to value, as the game data and the hero's stats give them.
using AttributeDictionary = std::map<std::string, float>;

struct LiveAttributeValues {
    float remainingHP = 0;
    float physic_damage = 0;
    float magic_damage = 0;
    float totalHP = 0;
    float physic_def = 0;
    float magic_def = 0;
    float crit_rate = 0;
    float crit_damage = 0;
    float atk_speed = 0;
    float life_steal = 0;
    float move_speed = 0;
    float reduced_defense = 0;
    float reduced_damage = 0;
    float bonus_exp = 0;
    float bonus_coin = 0;
    float moreDamageToBoss = 0;
    float moreDamageToMonster = 0;
    float moreDamageInPvP = 0;
};

class LiveAttributes : public platform::Component {
public:
    float remainingHP = 0;
    FloatNodes::FloatNode physic_damage;        // "p_dmg"
    FloatNodes::FloatNode magic_damage;         // "m_dmg"
    FloatNodes::FloatNode totalHP;              // "hp"
    FloatNodes::FloatNode physic_def;           // "p_def"
    FloatNodes::FloatNode magic_def;            // "m_def"
    FloatNodes::FloatNode crit_rate;            // "crit_rate", a fraction
    FloatNodes::FloatNode crit_damage;          // "crit_dmg", the extra fraction of a critical hit
    FloatNodes::FloatNode atk_speed;            // "atk_speed"
    FloatNodes::FloatNode life_steal;           // "life_steal"
    FloatNodes::FloatNode move_speed;           // "move_speed"
    FloatNodes::FloatNode reduced_defense;      // "reduced_def", lowers the receiver's defences
    FloatNodes::FloatNode reduced_damage;       // "reduced_dmg", lowers incoming damage
    FloatNodes::FloatNode bonus_exp;            // "bonus_exp"
    FloatNodes::FloatNode bonus_coin;           // "bonus_coin"
    FloatNodes::FloatNode moreDamageToBoss;     // "more_dmg_to_boss"
    FloatNodes::FloatNode moreDamageToMonster;  // "more_dmg_to_monster"
    FloatNodes::FloatNode moreDamageInPvP;      // "more_dmg_in_pvp", read by no battle rule

    // Rebuilds every stat as a new node (modifiers of the old one are dropped) holding one "base"
    // BaseValue node of the dictionary's value, or nothing (0) when the id is missing, and
    // recomputes it. With the flag, the remaining hit points become the total.
    void ImportFrom(const AttributeDictionary& attributes, bool setRemainingHpAsTotalHP);

    // A set of stats of no fighter (imported with the flag set), for requests made without one.
    static std::unique_ptr<LiveAttributes> Create(const AttributeDictionary& attributes);

    // Every value as it reads now.
    LiveAttributeValues Values();
};
