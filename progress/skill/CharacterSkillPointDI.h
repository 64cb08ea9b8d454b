#pragma once
// Skill points: earned per level, granted, bought within 2 x the character level, spent on skill levels
// and refunded by a reset. Every change of the unspent points posts `OnSkillPointChanged`.

#include <string>

#include "progress/skill/CharacterSkillPointDM.h"

class CharacterSkillPointDI {
public:
    CharacterSkillPointDI() = delete;

    static constexpr const char* kPath = "{0}/Character Skill Point";

    static CharacterSkillPointDM Load(const std::string& characterID);

    // The buy limit: 2 x the selected character's level.
    static int GioiHanMua();
    // Adds unspent points; a negative amount is refused (logged).
    static void PlusSkillPointChuaCong(const std::string& characterID, int point);
    static void PlusSkillPointChuaCong(int point);
    // Pays points; false, with nothing changed, when fewer are unspent or the amount is negative.
    static bool MinusSkillPoint(const std::string& characterID, int point);
    static bool MinusSkillPoint(int point);
    // Counts bought points (no event); a negative amount is refused (logged).
    static void PlusDiemSkillDaMua(const std::string& characterID, int point);
    static int GetSkillPointChuaCong(const std::string& characterID);
    static int GetSkillPointChuaCong();
    static CharacterSkillPointDM GetCharacterSkillPointDM();
    static bool IsBuyLimited();
    // Points granted on reaching a level: 1 below 20, 2 below 50, 3 below 100, otherwise 4 (logged).
    static int GetDiemKyNangCuaLevel(int level);
};
