/*
 * Moves fighter stats between three forms: the dictionary of the game data, the live nodes and the
 * plain copy. One table ties each stat's id to its node and to its copied value, and both
 * ImportFrom and Values walk it, so the two directions cannot disagree on which stats exist.
 * Remaining hit points are no node and are handled beside the table.
 */
#include "battle/live/LiveAttributes.h"

#include <array>

#include "storage/datasystem/AttributeIds.h"

namespace {

using DataSystem::AttributeIds;
using FloatNodes::FloatNode;

// One row of the table. The members are pointers to members, so a single table serves every
// LiveAttributes and every copy.
struct Stat {
    const std::string& id;
    FloatNode LiveAttributes::*node;
    float LiveAttributeValues::*value;
};

// In the order the stats are imported.
const std::array<Stat, 17>& Stats() {
    // Built once, on the first call. A new stat needs a row here and a larger array size; without
    // the row it is neither imported nor copied.
    static const std::array<Stat, 17> stats = {{
        {AttributeIds::m_damage, &LiveAttributes::magic_damage, &LiveAttributeValues::magic_damage},
        {AttributeIds::p_damage, &LiveAttributes::physic_damage, &LiveAttributeValues::physic_damage},
        {AttributeIds::hp, &LiveAttributes::totalHP, &LiveAttributeValues::totalHP},
        {AttributeIds::m_def, &LiveAttributes::magic_def, &LiveAttributeValues::magic_def},
        {AttributeIds::p_def, &LiveAttributes::physic_def, &LiveAttributeValues::physic_def},
        {AttributeIds::crit_rate, &LiveAttributes::crit_rate, &LiveAttributeValues::crit_rate},
        {AttributeIds::crit_damage, &LiveAttributes::crit_damage, &LiveAttributeValues::crit_damage},
        {AttributeIds::atk_speed, &LiveAttributes::atk_speed, &LiveAttributeValues::atk_speed},
        {AttributeIds::life_steal, &LiveAttributes::life_steal, &LiveAttributeValues::life_steal},
        {AttributeIds::move_speed, &LiveAttributes::move_speed, &LiveAttributeValues::move_speed},
        {AttributeIds::reduced_defense, &LiveAttributes::reduced_defense,
         &LiveAttributeValues::reduced_defense},
        {AttributeIds::reduced_damage, &LiveAttributes::reduced_damage, &LiveAttributeValues::reduced_damage},
        {AttributeIds::bonus_exp, &LiveAttributes::bonus_exp, &LiveAttributeValues::bonus_exp},
        {AttributeIds::bonus_coin, &LiveAttributes::bonus_coin, &LiveAttributeValues::bonus_coin},
        {AttributeIds::moreDamageToBoss, &LiveAttributes::moreDamageToBoss,
         &LiveAttributeValues::moreDamageToBoss},
        {AttributeIds::moreDamageToMonster, &LiveAttributes::moreDamageToMonster,
         &LiveAttributeValues::moreDamageToMonster},
        {AttributeIds::moreDamageInPvP, &LiveAttributes::moreDamageInPvP,
         &LiveAttributeValues::moreDamageInPvP},
    }};
    return stats;
}

}  // namespace

void LiveAttributes::ImportFrom(const AttributeDictionary& attributes, bool setRemainingHpAsTotalHP) {
    for (const Stat& stat : Stats()) {
        FloatNode& node = this->*stat.node;
        // The fresh node replaces the old one before the base is added, so importing twice does
        // not add two bases together.
        node = FloatNode();
        if (auto it = attributes.find(stat.id); it != attributes.end())
            node.AddNode("base", FloatNodes::NodeType::BaseValue, it->second);
        // Recomputed for a missing id too, and before the total is read below.
        node.UpdateValue();
    }
    // With "hp" 5000 the fighter starts at 5000 of 5000. Without the flag the remaining hit points
    // keep their old value, even when the new total is lower.
    if (setRemainingHpAsTotalHP) remainingHP = totalHP.Value();
}

std::unique_ptr<LiveAttributes> LiveAttributes::Create(const AttributeDictionary& attributes) {
    // Belongs to the caller through the unique_ptr; a request refers to it only weakly and falls
    // back on its own copy afterwards.
    auto created = std::make_unique<LiveAttributes>();
    created->ImportFrom(attributes, true);
    return created;
}

LiveAttributeValues LiveAttributes::Values() {
    LiveAttributeValues values;
    values.remainingHP = remainingHP;
    for (const Stat& stat : Stats()) values.*stat.value = (this->*stat.node).Value();
    return values;
}
