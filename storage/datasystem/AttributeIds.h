/*
 * Holds the stat ids as constants, with one array of them for code that goes through every stat.
 * The text is what gets matched and stored, and it differs from the member name in places, as with
 * m_damage and "m_dmg". A new stat needs its constant, its entry in All and a larger array size in
 * both places where the size is written.
 */
#pragma once
// The seventeen stat ids that key every stat dictionary and that the game data writes.

#include <array>
#include <string>

namespace DataSystem {

struct AttributeIds {
    // Attribute::GetName uses the id as its key in the language's Name group, so a changed text
    // also loses the display name.
    inline static const std::string m_damage = "m_dmg";
    inline static const std::string p_damage = "p_dmg";
    inline static const std::string hp = "hp";
    inline static const std::string m_def = "m_def";
    inline static const std::string p_def = "p_def";
    inline static const std::string crit_rate = "crit_rate";
    inline static const std::string crit_damage = "crit_dmg";
    inline static const std::string atk_speed = "atk_speed";
    inline static const std::string life_steal = "life_steal";
    inline static const std::string move_speed = "move_speed";
    inline static const std::string reduced_defense = "reduced_def";
    inline static const std::string reduced_damage = "reduced_dmg";
    inline static const std::string bonus_exp = "bonus_exp";
    inline static const std::string bonus_coin = "bonus_coin";
    // The last three members are in camel case, but their texts keep the underscored form of the
    // others.
    inline static const std::string moreDamageToBoss = "more_dmg_to_boss";
    inline static const std::string moreDamageToMonster = "more_dmg_to_monster";
    inline static const std::string moreDamageInPvP = "more_dmg_in_pvp";

    // Every id, in the order above.
    static const std::array<std::string, 17>& All() {
        // Built on the first call and kept until the program ends, so the returned reference stays
        // valid. The array holds copies of the strings. One entry too many does not compile, but
        // one too few does and leaves an empty id at the end.
        static const std::array<std::string, 17> all = {m_damage,
                                                        p_damage,
                                                        hp,
                                                        m_def,
                                                        p_def,
                                                        crit_rate,
                                                        crit_damage,
                                                        atk_speed,
                                                        life_steal,
                                                        move_speed,
                                                        reduced_defense,
                                                        reduced_damage,
                                                        bonus_exp,
                                                        bonus_coin,
                                                        moreDamageToBoss,
                                                        moreDamageToMonster,
                                                        moreDamageInPvP};
        return all;
    }
};

}  // namespace DataSystem
